// The home shell: the rail and the drawer reach every route, the bottom navigation and the
// messages button of narrow windows, the titles and the flag chip, and the bell lit by the bus.

#include "core/common/layout/v_desktop_sidenav.h"
#include "core/common/layout/v_sidenav.h"
#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_notification_bell.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/config/app_config.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "core/route/navigator.h"
#include "core/route/route_arguments.h"
#include "discuss/seed_discussions.h"
#include "features/chat/data/repositories/chat_repository_impl.h"
#include "features/chat/data/source/local/chat_local_data_source_impl.h"
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/widgets/home_bottom_navigation.h"
#include "features/notification/presentation/pages/notification_page.h"

#include "home_bed.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::HomeBed;

// Exercises the home shell through clicks on its controls, then checks the router's location and
// what the page shows. HomeBed supplies the window, the router and the signed-in person, and its
// size decides the form of the shell: the wide one has the rail, the narrow one a bottom bar and a
// drawer. Navigation can rebuild the page, so the helpers look widgets up again instead of keeping
// them, and results are awaited with waitUntil. The last tests push messages over the bus to light
// the bell, once in the shell and once in a window of its own.
constexpr QSize kWide(1200, 800);
constexpr QSize kNarrow(700, 900);

// Lets the tests compare the path alone, whatever else the location carries.
QString pathOf(const QString& location)
{
    return RouterState::at(location).path;
}

// Searches at each call and gives null while there is no page. Keeping the result across a
// navigation risks a pointer to a page that has been replaced.
HomePage* homePage(HomeBed& bed)
{
    return bed.find<HomePage>();
}

// An empty string stands for a missing label, so the function can be polled while the title is
// being rebuilt.
QString titleShown(HomeBed& bed)
{
    auto* title = homePage(bed)->frame()->findChild<QLabel*>(QStringLiteral("title"));
    return title ? title->text() : QString();
}

TEST(HomeShell, EveryRailItemReachesItsRoute)
{
    HomeBed bed(kWide);
    ASSERT_TRUE(bed.show());
    auto* rail = bed.find<VDesktopSidenav>();
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(rail->selectedIndex(), 0) << "\"/home\" selects Ovik";
    const QStringList tabs{"/home", "/projects", "/services", "/library", "/scholarships", "/chat"};
    // Runs from the last tab to the first. The shell starts on "/home", so each click, the last
    // included, leads to a tab that is not yet selected.
    for (int i = tabs.size() - 1; i >= 0; --i) {
        // The pointer rests on the item as the rail is rebuilt for the new tab: the item goes while
        // it has the pointer (the real-window run does the same with a real pointer).
        QAbstractButton* item = bed.find<VDesktopSidenav>()->buttons()[std::size_t(i)];
        QTest::mouseMove(item);
        QTest::mouseClick(item, Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return pathOf(bed.location()) == tabs[i]; })) << tabs[i].toStdString();
        // A tab and a footer item are never selected together: here the footer index is empty, and
        // on a footer route the tab index is -1.
        EXPECT_EQ(bed.find<VDesktopSidenav>()->selectedIndex(), i);
        EXPECT_FALSE(bed.find<VDesktopSidenav>()->selectedFooterIndex());
    }
    const QStringList footer{"/orders", "/payment-transactions", "/downloads", "/settings"};
    for (int i = 0; i < footer.size(); ++i) {
        // The footer's buttons follow the six tabs in the same list, so "/orders" is button 6 and
        // "/settings" button 9. Sign-out comes after them as button 10.
        QTest::mouseClick(bed.find<VDesktopSidenav>()->buttons()[6 + std::size_t(i)], Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return pathOf(bed.location()) == footer[i]; })) << footer[i].toStdString();
        if (footer[i] == u"/downloads") {
            EXPECT_TRUE(bed.router->canPop()) << "the downloads page is pushed on top";
            // Takes the pushed page off again, which leaves the transactions page below it for the
            // next click.
            bed.router->pop();
        } else {
            EXPECT_EQ(bed.find<VDesktopSidenav>()->selectedFooterIndex(), i) << footer[i].toStdString();
            EXPECT_EQ(bed.find<VDesktopSidenav>()->selectedIndex(), -1);
        }
    }
    QTest::mouseClick(bed.find<VDesktopSidenav>()->buttons()[10], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return pathOf(bed.location()) == u"/signout"; }));
}

TEST(HomeShell, TheRailStandsOutFromThePageInBothThemes)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        HomeBed bed(kWide, QStringLiteral("en"), brightness);
        ASSERT_TRUE(bed.show());
        auto* rail = bed.find<VDesktopSidenav>();
        ASSERT_NE(rail, nullptr);
        const ColorScheme& colors = appTheme(rail).colors;
        // If the theme gave both the same colour, the pixel checks below would pass without
        // proving anything, so the test stops here.
        ASSERT_NE(colors.surfaceContainer, colors.surface);
        // Between the last tab and the divider the rail shows only its own colour.
        QAbstractButton* lastTab = rail->buttons()[5];
        // Halfway across the rail and 12 pixels below the last tab. Less room between that tab and
        // the divider would put the point on something else.
        const QPoint inside(rail->width() / 2, lastTab->geometry().bottom() + 12);
        EXPECT_EQ(rail->grab().toImage().pixelColor(inside), colors.surfaceContainer);
        // Right of the rail, in the tab's side padding.
        const QPoint page = rail->mapTo(&bed.window, QPoint(rail->width() + 10, rail->height() / 2));
        // The whole window is grabbed this time, because the point lies 10 pixels outside the
        // rail.
        EXPECT_EQ(bed.window.grab().toImage().pixelColor(page), colors.surface) << "the page keeps the surface colour";
    }
}

TEST(HomeShell, TheRailTakesItsShareOfTheRowUpToItsWidestOnVeryWideWindows)
{
    struct Row {
        int window;
        int narrowest;
        int widest;
    };
    // The rail's share is a twenty-first of the row, never under 64 nor over 80.
    for (const Row& row : {Row{900, 64, 64}, Row{1400, 64, 70}, Row{2560, 80, 80}}) {
        // A twenty-first of 900 is about 43, which is raised to 64. For 1400 it is about 67,
        // between the bounds, and for 2560 about 122, which is cut to 80.
        HomeBed bed(QSize(row.window, 800));
        ASSERT_TRUE(bed.show());
        auto* rail = bed.find<VDesktopSidenav>();
        ASSERT_NE(rail, nullptr);
        EXPECT_GE(rail->width(), row.narrowest) << row.window;
        EXPECT_LE(rail->width(), row.widest) << row.window;
        // Measured against the body that holds the rail and not against the window.
        EXPECT_EQ(rail->height(), bed.find<QWidget>(QStringLiteral("homeBody"))->height()) << "the full height";
    }
}

TEST(HomeShell, TheTitleAndTheFlagFollowTheTab)
{
    HomeBed bed(kWide, QStringLiteral("fr"));
    ASSERT_TRUE(bed.show());
    // The home tab shows the application's name and not a tab label.
    EXPECT_EQ(titleShown(bed), "Velmora");
    const auto* user = bed.bus.users->stateAs<AppUserSignedIn>();
    // The checks on the flag and its French name rest on this country, so other demo data stops
    // the test here. A missing code is read as an empty string.
    ASSERT_TRUE(user && user->user.partner && user->user.partner->countryCode.value_or(QString()).toUpper() == u"CM") << "the demo person lives in Cameroon";
    // Compares pointers: the badge in the title has to be the page's own flag chip.
    EXPECT_EQ(homePage(bed)->frame()->titleBadgeShown(), homePage(bed)->flagChip());
    EXPECT_TRUE(homePage(bed)->flagChip()->hasFlag());
    // Named in the page's language, for screen readers too, not only as a code in a tooltip.
    EXPECT_EQ(homePage(bed)->flagChip()->toolTip(), "Cameroun");
    EXPECT_EQ(test::accessibleName(homePage(bed)->flagChip()), "Cameroun");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(homePage(bed)->flagChip())->role(), QAccessible::Graphic);
    struct Row {
        const char* path;
        const char* title;
    };
    // "/orders" and "/settings" belong to no tab, so they fall back to the application's name.
    for (const Row& row : {Row{"/projects", "Mon Projet"}, Row{"/library", "Bibliothèque"}, Row{"/scholarships", "Bourses"},
                           Row{"/services", "Services"}, Row{"/orders", "Velmora"}, Row{"/settings", "Velmora"}}) {
        bed.router->go(QString::fromUtf8(row.path));
        ASSERT_TRUE(test::waitUntil([&] { return titleShown(bed) == QString::fromUtf8(row.title); })) << row.path;
        EXPECT_EQ(homePage(bed)->frame()->titleBadgeShown(), nullptr) << "the flag shows on the home tab only";
    }
}

TEST(HomeShell, NarrowWindowsNavigateByTheBottomBarAndTheMessagesButton)
{
    HomeBed bed(kNarrow);
    ASSERT_TRUE(bed.show());
    // Narrow windows have no rail at all, not a hidden one.
    EXPECT_EQ(bed.find<VDesktopSidenav>(), nullptr);
    HomeBottomNavigation* bar = homePage(bed)->bottomNavigation();
    ASSERT_TRUE(bar->isVisible());
    // The button exists on the home tab too and is just not visible, so it can be asked directly.
    EXPECT_FALSE(homePage(bed)->messagesButton()->isVisible()) << "no messages button on the home tab";

    QTest::mouseClick(bar->destination(1), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return pathOf(bed.location()) == u"/projects"; }));
    EXPECT_EQ(homePage(bed)->bottomNavigation()->selected(), 1);
    // Waits because the location can change before the page has shown its button.
    ASSERT_TRUE(test::waitUntil([&] { return homePage(bed)->messagesButton()->isVisible(); }));
    QTest::mouseClick(homePage(bed)->messagesButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return pathOf(bed.location()) == u"/chat"; }));
    EXPECT_TRUE(bed.router->canPop()) << "the conversations are pushed";

    bed.router->go(QStringLiteral("/orders"));
    // Waits for the page's own path and not the router's location, since the next checks read the
    // page.
    ASSERT_TRUE(test::waitUntil([&] { return homePage(bed)->path() == u"/orders"; }));
    EXPECT_EQ(homePage(bed)->bottomNavigation()->selected(), 0) << "a location of no tab shows Ovik selected";
    EXPECT_EQ(titleShown(bed), "Velmora");

    // Destination 1 was clicked above, so these are the remaining ones. Home comes last, so that
    // it is reached from another tab.
    for (int i : {4, 3, 2, 0}) {
        QTest::mouseClick(homePage(bed)->bottomNavigation()->destination(i), Qt::LeftButton);
        // The expected path comes from the shell's own list of items, so the bar and that list
        // must keep the same order.
        const QString path = HomePage::getNavigationItems(&bed.window)[std::size_t(i)].path;
        ASSERT_TRUE(test::waitUntil([&] { return pathOf(bed.location()) == path; })) << path.toStdString();
    }
}

TEST(HomeShell, EveryDrawerRowReachesItsRouteAfterTheDrawerCloses)
{
    HomeBed bed(kNarrow, QStringLiteral("fr"));
    ASSERT_TRUE(bed.show());
    // Row i of this list must lead to entry i of paths, so the two have to be changed together.
    const QStringList rows{"Mon Projet", "Services", "Bibliothèque", "Bourses d'études", "Messages",
                           "Mes Commandes", "Transactions", "Téléchargements", "Paramètres", "Se déconnecter"};
    const QStringList paths{"/projects", "/services", "/library", "/scholarships", "/chat",
                            "/orders", "/payment-transactions", "/downloads", "/settings", "/signout"};
    for (int i = 0; i < rows.size(); ++i) {
        // Each round starts from "/home" because the check after the click expects the location to
        // be still there.
        bed.router->go(QStringLiteral("/home"));
        ASSERT_TRUE(test::waitUntil([&] { return homePage(bed) && homePage(bed)->path() == u"/home"; }));
        QTest::mouseClick(homePage(bed)->avatar(), Qt::LeftButton);
        VSidenav* drawer = nullptr;
        ASSERT_TRUE(test::waitUntil([&] { return (drawer = bed.find<VSidenav>()) != nullptr; })) << "the avatar opens the drawer";
        EXPECT_EQ(drawer->nameShown().isEmpty(), false);
        VTapArea* row = nullptr;
        // Rows are found by the accessible name, which is in the page's language. This keeps the
        // test free of their position in the drawer, and a renamed row is reported by the
        // assertion below.
        for (VTapArea* each : drawer->findChildren<VTapArea*>()) {
            if (each->accessibleName() == rows[i]) {
                row = each;
            }
        }
        ASSERT_NE(row, nullptr) << rows[i].toStdString();
        QTest::mouseClick(row, Qt::LeftButton);
        // Read straight after the click with no wait between, so the drawer must be closed by the
        // time the click returns, while the navigation must not have happened yet.
        EXPECT_FALSE(bed.find<VSidenav>() && bed.find<VSidenav>()->isVisible()) << "the drawer closes first";
        EXPECT_EQ(pathOf(bed.location()), "/home") << "the action waits for the drawer";
        ASSERT_TRUE(test::waitUntil([&] { return pathOf(bed.location()) == paths[i]; })) << paths[i].toStdString();
    }
}

TEST(HomeShell, TheAnnouncementsRowOpensTheConfiguredChannelWhichTheStandinServes)
{
    HomeBed bed(kNarrow);
    // The deployment names the stand-in's announcements channel, as scripts/run writes it.
    auto config = std::make_shared<AppConfig>();
    // The value has a space on either side. The uuid compared later has none, so the spaces must
    // be trimmed on the way from the configuration to the route.
    config->load({{QStringLiteral("VELMORA_ANNOUNCEMENTS_CHANNEL_UUID"),
                   QStringLiteral(" %1 ").arg(QString::fromLatin1(standin::kAnnouncementsChannelUuid))}},
                 QString());
    // Registered before the shell is shown and the drawer built, so the row can find the channel.
    sl().registerSingleton<AppConfig>(config);
    ASSERT_TRUE(bed.show());
    QTest::mouseClick(homePage(bed)->avatar(), Qt::LeftButton);
    VSidenav* drawer = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (drawer = bed.find<VSidenav>()) != nullptr; }));
    VTapArea* row = nullptr;
    for (VTapArea* each : drawer->findChildren<VTapArea*>()) {
        if (each->accessibleName() == u"Announcements") {
            row = each;
        }
    }
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return pathOf(bed.location()) == u"/chat-room"; }));
    const ChatRoomArguments arguments = ChatRoomArguments::read(bed.router->state());
    ASSERT_EQ(arguments.uuid, QString::fromLatin1(standin::kAnnouncementsChannelUuid));
    // The row opens the same route as the assistant, and this flag tells the two apart.
    EXPECT_FALSE(arguments.isBot);

    // The conversation behind that uuid, read the way the chat reads it: a channel the person is in,
    // with the team's posts.
    QTemporaryDir boxesDir;
    // A store in a fresh temporary directory, so the repository starts with nothing saved and has
    // to read the channel through the service.
    auto boxes = std::make_shared<BoxStore>(boxesDir.path());
    auto box = test::await(boxes->openBox(BoxNames::chat, BoxContent::Personal));
    // The box is dereferenced just below, so a failed opening has to stop the test.
    ASSERT_TRUE(box);
    ChatRepositoryImpl chat(std::make_shared<ChatLocalDataSourceImpl>(*box),
                            std::make_shared<ChatRemoteDataSourceImpl>(bed.bus.service));
    const auto channel = test::await(chat.getChannel(true, {.isBot = false, .uuid = arguments.uuid}));
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->name, "Velmora Announcements");
    EXPECT_EQ(channel->channelType, "channel");
    EXPECT_GE(channel->memberCount, 2);
    // Messages are asked for by the channel's id, which is known only from the answer to the uuid,
    // so the channel has to be read first.
    const auto posts = test::await(chat.getMessages(channel->id, Json{{"limit", 30}}));
    ASSERT_TRUE(posts);
    ASSERT_EQ(posts->size(), 2u);
    for (const Message& post : *posts) {
        EXPECT_FALSE(post.body.value_or(QString()).isEmpty());
        // A post without an author counts as id 0.
        EXPECT_NE(post.author ? post.author->id : 0, bed.partnerId) << "the team posts, the person reads";
    }
}

TEST(HomeShell, TheBellLightsOnAUserNotificationFromTheBusAndOpensTheCentre)
{
    HomeBed bed(kWide);
    ASSERT_TRUE(bed.show());
    bed.socket->connect();
    // The pushes below expect a receiver, so the connection must stand before they are sent.
    ASSERT_TRUE(test::waitUntil([&] { return dynamic_cast<const AppSocketConnected*>(bed.socket->state().get()); }));
    VNotificationBell* bell = homePage(bed)->bell();
    ASSERT_NE(bell, nullptr);
    EXPECT_TRUE(homePage(bed)->avatar()->options().isOnline) << "the dot follows the bus";

    // Both pushes must report a receiver. This type comes first, and the dot is awaited only after
    // the "user_notification" that follows.
    ASSERT_GT(bed.bus.standin.pushNotification(bed.partnerId, "discuss.channel/new_message", standin::Json::object()), 0);
    ASSERT_GT(bed.bus.standin.pushNotification(bed.partnerId, "user_notification", {{"title", "Hello"}}), 0);
    ASSERT_TRUE(test::waitUntil([&] { return bell->dotShown(); }));
    EXPECT_TRUE(bell->ringing());
    QTest::mouseClick(bell, Qt::LeftButton);
    // No wait between the click and this check: the dot must go with the press, not with the
    // arrival of the page.
    EXPECT_FALSE(bell->dotShown()) << "the press clears the dot at once";
    ASSERT_TRUE(test::waitUntil([&] { return pathOf(bed.location()) == u"/notifications"; }));
    // The centre lists the person's notifications, the one just pushed among them.
    ASSERT_TRUE(test::waitUntil([&] {
        // Three things have to hold together: the page exists, it has items and it has finished
        // loading. The page is looked up at each poll because it appears after the click.
        const auto* page = bed.find<NotificationPage>();
        return page && page->controller().itemCount() > 0 && !page->loading();
    }));
}

TEST(VNotificationBell, TheRingStopsWhenTheFirstWaitEndsAndOtherTypesChangeNothing)
{
    test::BusTestbed bus;
    const qint64 partner = bus.signIn();
    // Declared before the window, so the window and its bell are destroyed first and the cubit
    // they were given outlives them.
    const std::shared_ptr<AppSocketCubit> socket(bus.makeCubit());
    test::ThemedWindow window;
    // A ring of 300 milliseconds keeps the wait short and gives the elapsed time below its lower
    // bound.
    auto* bell = window.add(new VNotificationBell({.socket = *socket, .prompt = nullptr, .ringDuration = std::chrono::milliseconds(300)}));
    ASSERT_TRUE(window.showReady());
    socket->connect();
    ASSERT_TRUE(test::waitUntil([&] { return dynamic_cast<const AppSocketConnected*>(socket->state().get()); }));

    bus.standin.pushNotification(partner, "discuss.channel/new_message", standin::Json::object());
    bus.standin.pushNotification(partner, "mail.message/write", standin::Json::object());
    // There is no event to wait for when nothing should happen, so the messages get a fixed time
    // to arrive. A shorter pause could let the checks pass before they are delivered.
    QTest::qWait(50);
    EXPECT_FALSE(bell->dotShown());
    EXPECT_FALSE(bell->ringing());

    QElapsedTimer since;
    // Started before the push, so the measured time includes the delivery as well as the ring and
    // cannot come out shorter than the ring itself.
    since.start();
    // Both notifications go out in one call, so the second does not wait for the first ring to
    // end. The result is 1 for two messages, so it does not count messages.
    ASSERT_EQ(bus.standin.pushNotifications(partner, {standin::BusMessage{"user_notification", {{"id", 1}}},
                                                       standin::BusMessage{"user_notification", {{"id", 2}}}}),
              1);
    ASSERT_TRUE(test::waitUntil([&] { return bell->ringing(); }));
    EXPECT_TRUE(bell->dotShown());
    // Must follow the wait for ringing. Before the ring begins the bell is silent too, and this
    // condition would hold at once.
    ASSERT_TRUE(test::waitUntil([&] { return !bell->ringing(); }));
    EXPECT_GE(since.elapsed(), 300) << "not before its time";
    EXPECT_TRUE(bell->dotShown()) << "the dot stays until the bell is pressed";
}

} // namespace
} // namespace velmora
