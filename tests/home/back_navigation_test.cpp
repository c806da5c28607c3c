// Going back from every page pushed over the home shell, as a person asks for it: Escape, Alt+Left
// and the mouse's back button, with the keyboard focus where the shell leaves it and with none; the
// bell's page and the assistant's page reached by a click and from the keyboard; the coming-soon
// view a page not built yet shows, in English and French.

#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_notification_bell.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/route/navigator.h"
#include "core/route/placeholder_page.h"
#include "core/route/route_arguments.h"
#include "dependency_injection/init_dependencies.h"
#include "features/home/presentation/pages/home_content.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/notification/presentation/pages/notification_page.h"

#include "back_gestures.h"
#include "home_bed.h"
#include "route_samples.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::BackGesture;
using test::HomeBed;

constexpr QSize kWide(1200, 800);
// The drawer, which pushes the tab pages, is there on narrow windows only.
constexpr QSize kNarrow(700, 900);

// Every route but the home tab, of the tab navigator or of the others, with arguments its page can be
// made from.
std::vector<test::RouteSample> everyPushedRoute(bool tabRoutes)
{
    std::vector<test::RouteSample> pushed;
    for (const RouteDefinition& route : routesOf(featureEntries())) {
        // By depth: the key's label is a different pointer on each side of the library.
        if (route.path == u"/home" || (route.navigator.depth == tabNavigatorKey.depth) != tabRoutes) {
            continue;
        }
        pushed.push_back(test::routeSampleOf(route.path));
    }
    return pushed;
}

// The shell, wide unless told otherwise.
struct BackBed : HomeBed {
    explicit BackBed(QSize size = kWide, const QString& language = QStringLiteral("en")) : HomeBed(size, language) {}

    // Waits until the location is on top with its transitions ended, so presses land on its page.
    [[nodiscard]] bool arrivedAt(const QString& path)
    {
        const bool arrived = test::waitUntil([&] { return router->state().path == path; });
        for (Navigator* navigator : window.findChildren<Navigator*>()) {
            navigator->finishTransition();
        }
        QCoreApplication::processEvents();
        return arrived;
    }

    // The shell shows home again, the same page it showed before.
    [[nodiscard]] bool backHome(const QWidget* home)
    {
        return router->locations() == QStringList{"/home"} && router->topPage() == home && home->isVisible();
    }
};

void goBackFromEveryPushedRoute(QSize size, bool tabRoutes)
{
    BackBed bed(size);
    ASSERT_TRUE(bed.show());
    const QPointer<QWidget> home = bed.router->topPage();
    const std::vector<test::RouteSample> routes = everyPushedRoute(tabRoutes);
    ASSERT_GE(routes.size(), tabRoutes ? 8U : 25U);
    for (const test::RouteSample& pushed : routes) {
        const QString path = RouterState::at(pushed.location).path;
        for (const BackGesture gesture : test::kBackGestures) {
            for (const bool focusCleared : {false, true}) {
                SCOPED_TRACE(pushed.location.toStdString() + ", " + test::nameOf(gesture)
                             + (focusCleared ? ", no focus" : ", the focus where the shell leaves it"));
                [[maybe_unused]] auto shown = bed.router->push(pushed.location, pushed.extra());
                ASSERT_TRUE(bed.arrivedAt(path));
                QWidget* page = bed.router->topPage();
                const auto* placeholder = qobject_cast<PlaceholderPage*>(page);
                if (placeholder) {
                    EXPECT_EQ(placeholder->problem(), std::nullopt) << "valid arguments make the page";
                    EXPECT_TRUE(placeholder->pageName().endsWith(u"Page")) << "it says which page it stands for";
                    if (!pushed.readLine.isEmpty()) {
                        EXPECT_TRUE(placeholder->arguments().contains(pushed.readLine)) << placeholder->arguments().join(", ").toStdString();
                    }
                }
                VLayout* scaffold = VLayout::scaffoldOf(page);
                ASSERT_NE(scaffold, nullptr) << "every page stands in the scaffold";
                // A step flow's own bar carries the back arrow in place of an app bar.
                const auto* steps = page->findChild<ProgressLayoutFrame*>();
                QWidget* back = steps ? static_cast<QWidget*>(steps->backArrow()) : scaffold->backButton();
                ASSERT_NE(back, nullptr);
                EXPECT_TRUE(back->isVisible()) << "the app bar offers Back";
                if (focusCleared && QApplication::focusWidget()) {
                    QApplication::focusWidget()->clearFocus();
                }
                test::giveBack(bed.window, gesture);
                ASSERT_TRUE(bed.arrivedAt(QStringLiteral("/home")));
                EXPECT_TRUE(bed.backHome(home));
                if (!bed.backHome(home)) {
                    bed.router->go(QStringLiteral("/home"));
                }
            }
        }
    }
}

TEST(BackNavigation, EveryPageOfTheRouteTableGoesBackToHomeByEachGesture)
{
    goBackFromEveryPushedRoute(kWide, false);
}

TEST(BackNavigation, EveryTabPageTheDrawerPushesGoesBackToHomeByEachGesture)
{
    goBackFromEveryPushedRoute(kNarrow, true);
}

TEST(BackNavigation, TheBellsPageAndTheAssistantsPageGoBackToHomeByEachGesture)
{
    BackBed bed;
    ASSERT_TRUE(bed.show());
    const QPointer<QWidget> home = bed.router->topPage();
    for (const BackGesture gesture : test::kBackGestures) {
        SCOPED_TRACE(test::nameOf(gesture));
        VNotificationBell* bell = bed.find<HomePage>()->bell();
        ASSERT_NE(bell, nullptr);
        QTest::mouseClick(bell, Qt::LeftButton);
        ASSERT_TRUE(bed.arrivedAt(QStringLiteral("/notifications")));
        // Over a listed notification: the list leaves the mouse's back button to the page.
        auto* centre = qobject_cast<NotificationPage*>(bed.router->topPage());
        ASSERT_NE(centre, nullptr);
        PagedListView* list = centre->list()->listView();
        ASSERT_TRUE(test::waitUntil([&] { return list->isVisible() && list->model()->rowCount() > 1; }));
        const QRect row = list->visualRect(list->model()->index(1, 0));
        test::giveBack(bed.window, gesture, list->viewport()->mapTo(&bed.window, row.center()));
        ASSERT_TRUE(bed.arrivedAt(QStringLiteral("/home")));
        EXPECT_TRUE(bed.backHome(home));

        // Space presses it, as it presses every button.
        VTapArea* ask = bed.find<HomeContent>()->askEntry();
        ask->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ask, Qt::Key_Space);
        ASSERT_TRUE(bed.arrivedAt(QStringLiteral("/chat-room")));
        test::giveBack(bed.window, gesture);
        ASSERT_TRUE(bed.arrivedAt(QStringLiteral("/home")));
        EXPECT_TRUE(bed.backHome(home));
    }
}

TEST(BackNavigation, APageNotBuiltYetSaysItIsComingInTheWindowsLanguageAndNeverNamesItsRoute)
{
    const struct {
        QString language;
        QString title;
        QString message;
    } rows[] = {
        {"en", "Coming soon", "This page is still being prepared. It will be ready in a coming version of Velmora."},
        {"fr", "Bientôt disponible",
         "Cette page est encore en préparation. Elle sera prête dans une prochaine version de Velmora."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language.toStdString());
        BackBed bed(kWide, row.language);
        ASSERT_TRUE(bed.show());
        // An order's page comes with the services; until then its route shows the placeholder.
        const test::RouteSample order = test::routeSampleOf(QStringLiteral("/order-details"));
        [[maybe_unused]] auto pushed = bed.router->push(order.location, order.extra());
        ASSERT_TRUE(bed.arrivedAt(QStringLiteral("/order-details")));
        QWidget* page = bed.router->topPage();
        QStringList shown;
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                shown << label->text();
            }
        }
        EXPECT_EQ(shown, (QStringList{row.title, row.message}));
        EXPECT_EQ(test::accessibleName(VLayout::scaffoldOf(page)->backButton()), row.language == u"en" ? "Back" : "Retour");
    }
}

} // namespace
} // namespace velmora
