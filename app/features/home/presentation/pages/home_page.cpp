/*
 * Frames the app's tabs: it sets one Navigator into a layout with a side rail in a wide window or
 * a bottom bar in a narrow one, and follows the router to choose the title and the marked tab. A
 * new tab location runs through followLocation to readUser and then build(), which makes a new
 * frame. The navigator, bell, avatar, flag and messages button outlive the frames: build() takes
 * them back before it deletes the old one and hands on those the next one needs. Socket and
 * language changes update the existing widgets without a new frame.
 */
#include "features/home/presentation/pages/home_page.h"

#include "core/common/builders/v_builders.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/v_desktop_sidenav.h"
#include "core/common/layout/v_layout.h"
#include "core/common/layout/v_sidenav.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_notification_bell.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/responsive/device_type.h"
#include "core/responsive/window_size_watcher.h"
#include "core/route/app_router.h"
#include "core/route/navigator.h"
#include "core/route/router_state.h"
#include "core/theme/theme_controller.h"
#include "core/utils/country_names.h"
#include "core/utils/server_addresses.h"
#include "features/home/l10n/home_texts.h"
#include "features/home/presentation/widgets/home_bottom_navigation.h"
#include "l10n/l10n_helper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr qreal kAvatarRadius = 16;
constexpr int kMessagesButton = 56;
constexpr qreal kMessagesRadius = 20;
constexpr int kTabSidePadding = 20;
// These are stretch factors: the rail gets 1 part of 21 and the tab 20, so 1260 pixels split into
// 60 and 1200 where the widgets' own size limits allow it.
constexpr int kRailShare = 1;
constexpr int kTabShare = 20;

// The locations that may change the frame. followLocation ignores a path outside this list, so
// "/edit-profile", pushed from the avatar, leaves the frame and its title as they are.
const QStringList& tabPaths()
{
    static const QStringList paths{"/home",   "/projects", "/services",             "/library", "/scholarships",
                                   "/orders", "/payment-transactions", "/settings", "/chat"};
    return paths;
}

// The messages button's face: a rounded primary square with a soft primary shadow and a white icon.
VSurface* messagesFace()
{
    auto* face = new VSurface({.fill = ThemeColor(&ColorScheme::primary),
                               .radius = kMessagesRadius,
                               .shadow = SurfaceShadow{.color = ThemeColor(&ColorScheme::primary).withOpacity(0.3),
                                                       .blur = 8, .offset = {0, 3}}},
                              nullptr, 4);
    face->setFixedSize(kMessagesButton, kMessagesButton);
    auto* grid = new QGridLayout(face);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new VIcon(QStringLiteral("chat_bubble_outline"), 22, ThemeColor(&ColorScheme::onPrimary), face), 0, 0,
                    Qt::AlignCenter);
    return face;
}

} // namespace

// The order matters: a position in this list is also the index in the bottom bar, which build()
// uses to mark the current tab and to turn a tap back into a path. Index 2, for example, leads to
// "/services".
std::vector<HomePage::NavigationItem> HomePage::getNavigationItems(const QWidget* context)
{
    const HomeTexts& t = l10n(context).home();
    return {
        {QStringLiteral("auto_awesome"), t.homeNavOvik(), QStringLiteral("/home"), QStringLiteral("auto_awesome")},
        {QStringLiteral("folder_open"), t.homeNavProject(), QStringLiteral("/projects"), QStringLiteral("folder_open")},
        {QStringLiteral("shopping_bag"), t.homeNavServices(), QStringLiteral("/services"), QStringLiteral("shopping_bag")},
        {QStringLiteral("menu_book"), t.homeNavLibrary(), QStringLiteral("/library"), QStringLiteral("menu_book")},
        {QStringLiteral("school"), t.homeNavScholar(), QStringLiteral("/scholarships"), QStringLiteral("school")},
    };
}

// A path without a title of its own, such as "/orders", falls through to the home title.
QString HomePage::routeTitle(const QString& path, const AppLocalizations& t)
{
    if (path == u"/projects") {
        return t.home().homeTitleProjects();
    }
    if (path == u"/services") {
        return t.home().homeTitleServices();
    }
    if (path == u"/library") {
        return t.home().homeTitleLibrary();
    }
    if (path == u"/scholarships") {
        return t.home().homeTitleScholarships();
    }
    return t.home().homeTitleHome();
}

HomePage::HomePage(Navigator* tabs, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), tabs_(tabs), dependencies_(std::move(dependencies))
{
    setObjectName(QStringLiteral("homePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    tabs_->setParent(this);

    if (dependencies_.socket) {
        bell_ = new VNotificationBell({.socket = *dependencies_.socket,
                                       .prompt = dependencies_.prompt,
                                       .ringDuration = dependencies_.ringDuration},
                                      this);
    }
    avatarButton_ = new VTapArea(
        [this] {
            // On narrow windows the frame opens the drawer instead.
            if (wide_ && router_) {
                router_->push(QStringLiteral("/edit-profile"));
            }
        },
        {.radius = kAvatarRadius},
        this);
    avatarButton_->setObjectName(QStringLiteral("userAvatar"));
    auto* avatarBox = new QGridLayout(avatarButton_);
    avatarBox->setContentsMargins(0, 0, 0, 0);
    avatar_ = new VUserAvatar({.radius = kAvatarRadius, .isOnline = false, .hideStatus = false}, dependencies_.images,
                              avatarButton_);
    avatarBox->addWidget(avatar_);
    flag_ = new VCountryFlag(QString(), {18, 10}, 3, this);
    flag_->setObjectName(QStringLiteral("flagChip"));
    // An empty bar that the language callback below can fill; build() replaces it.
    bottomNavigation_ = new HomeBottomNavigation({}, {}, this);
    messagesButton_ = buildFloatingButton(messagesFace(), [this] {
        if (router_) {
            router_->push(QStringLiteral("/chat"));
        }
    }, kMessagesButton, this);
    messagesButton_->setObjectName(QStringLiteral("messagesButton"));

    if (dependencies_.socket) {
        // The callback uses avatar_, so the avatar has to be made before this. Connecting counts
        // as offline, like disconnected; a state outside these three returns early and changes
        // nothing.
        dependencies_.socket->bind(this, [this](const AppSocketCubit::StatePtr& state) {
            if (dynamic_cast<const AppSocketDisconnected*>(state.get()) || dynamic_cast<const AppSocketConnecting*>(state.get())) {
                socketConnected_ = false;
            } else if (dynamic_cast<const AppSocketConnected*>(state.get())) {
                socketConnected_ = true;
            } else {
                return;
            }
            avatar_->setOnline(socketConnected_);
        });
    }
    readUser();
    new WindowSizeWatcher(this, [this] {
        // A new frame is needed only when the window crosses the desktop boundary or when there is
        // none yet; other size changes are left to the layouts.
        if ((deviceTypeFor(windowWidth(this)) == DeviceType::desktop) != wide_ || !layout_) {
            build();
        }
    });
    // The scaffold retitles itself and the rail relabels itself; the bottom navigation is told here.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        bottomNavigation_->setDestinations(destinations());
        messagesButton_->setAccessibleName(texts.home().homeMessages());
        nameAvatarButton(texts);
        nameFlag(texts);
    });
}

std::vector<HomeBottomNavigation::Destination> HomePage::destinations() const
{
    std::vector<HomeBottomNavigation::Destination> destinations;
    for (const NavigationItem& item : getNavigationItems(this)) {
        destinations.push_back({item.icon, item.label});
    }
    return destinations;
}

// The drawer asks for the router through a guarded pointer, so it gets null if the page is gone by
// then. The member is read at each call, so a router found after the drawer was made is used too.
QWidget* HomePage::buildSideNavigation() const
{
    const QPointer<const HomePage> page(this);
    return new VSidenav({.users = dependencies_.users,
                         .serverAddress = dependencies_.serverAddress,
                         .images = dependencies_.images,
                         .router = [page]() -> AppRouter* { return page ? page->router_.data() : nullptr; }},
                        socketConnected_);
}

// Copies the signed-in user's name, picture and country into the avatar and the flag. It reads the
// current state and does not listen, so the constructor calls it and followLocation calls it
// again. With nobody signed in it returns early and the earlier values stay.
void HomePage::readUser()
{
    const AppUserSignedIn* signedIn = dependencies_.users ? dependencies_.users->stateAs<AppUserSignedIn>() : nullptr;
    if (!signedIn) {
        return;
    }
    const User& user = signedIn->user;
    countryCode_ = user.partner ? user.partner->countryCode : std::nullopt;
    // Starting from the present options keeps the radius and the status setting. The picture also
    // stays as it was if the user has no id or there is no server address.
    VUserAvatarOptions options = avatar_->options();
    options.name = user.partner ? user.partner->preferedName : std::nullopt;
    options.isOnline = socketConnected_;
    if (user.id && !dependencies_.serverAddress.isEmpty()) {
        options.image = ImageSource::network(helpers::getFileUrl(dependencies_.serverAddress, *user.id, user.writeDate),
                                             user.writeDate);
    }
    avatar_->setOptions(options);
    flag_->setCode(countryCode_.value_or(QString()));
    nameFlag(l10n(this));
}

void HomePage::nameFlag(const AppLocalizations& texts)
{
    // The flag is the person's country: read and shown by its name, not only pictured.
    const QString country = countryCode_ ? helpers::countryNameIn(*countryCode_, texts.localeName()) : QString();
    // Without a country both texts are set empty, which clears those of an earlier one.
    flag_->setAccessibleName(country);
    flag_->setToolTip(country);
}

void HomePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    AppRouter* router = AppRouter::of(this);
    // The comparison keeps a second show from connecting to the same router twice. With a new
    // router the first build comes through followLocation; without one the page builds directly,
    // with whatever path_ holds.
    if (router && router != router_) {
        router_ = router;
        connect(router, &AppRouter::locationChanged, this, &HomePage::followLocation);
        followLocation(router->state().location);
    } else if (!layout_) {
        build();
    }
}

void HomePage::followLocation(const QString& location)
{
    const QString path = RouterState::at(location).path;
    if (!tabPaths().contains(path)) {
        return;
    }
    path_ = path;
    // This comes before build(), which decides by countryCode_ whether the title gets the flag.
    readUser();
    build();
}

void HomePage::goTo(const QString& path)
{
    if (router_) {
        router_->go(path);
    }
}

// Makes the page the parent of the lasting views again, so that deleting the old frame does not
// delete them too. They are also hidden, since a view that the next frame leaves out, such as the
// messages button in a wide window, would otherwise lie loose over the page.
void HomePage::takeBackGivenViews()
{
    for (QWidget* view : std::initializer_list<QWidget*>{tabs_, bell_, avatarButton_, flag_, bottomNavigation_, messagesButton_}) {
        if (view) {
            view->setParent(this);
            view->hide();
        }
    }
}

// The avatar button edits the profile in a wide window and opens the menu in a narrow one, so its
// name has to be set again when wide_ changes as well as when the language does.
void HomePage::nameAvatarButton(const AppLocalizations& texts)
{
    avatarButton_->setAccessibleName(wide_ ? texts.home().homeEditProfile() : texts.home().homeOpenMenu());
}

void HomePage::build()
{
    // Set first, because nameAvatarButton() and the choices below read it.
    wide_ = deviceTypeFor(windowWidth(this)) == DeviceType::desktop;
    nameAvatarButton(l10n(this));
    const std::vector<NavigationItem> items = getNavigationItems(this);
    int selected = -1;
    for (int i = 0; i < int(items.size()); ++i) {
        // "/library" stops the search at index 3. "/orders" matches no item and leaves -1, for
        // which the bar below marks index 0.
        if (path_.startsWith(items[std::size_t(i)].path)) {
            selected = i;
            break;
        }
    }
    takeBackGivenViews();
    // The old frame may go only now that the lasting views are out of it. On the first call there
    // is none, and deleting null does nothing.
    delete layout_.data();

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("homeBody"));
    if (wide_) {
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(new VDesktopSidenav(body), kRailShare);
        auto* tabBox = new QWidget(body);
        auto* tabColumn = new QVBoxLayout(tabBox);
        tabColumn->setContentsMargins(kTabSidePadding, 0, kTabSidePadding, 0);
        tabColumn->addWidget(tabs_);
        row->addWidget(tabBox, kTabShare);
    } else {
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(tabs_);
    }
    // takeBackGivenViews() hid the navigator, and a layout does not show a widget that was hidden
    // explicitly.
    tabs_->show();

    delete bottomNavigation_;
    bottomNavigation_ = new HomeBottomNavigation(destinations(), [this, items](int index) {
        goTo(items[std::size_t(index)].path);
    }, this);
    bottomNavigation_->setSelected(selected == -1 ? 0 : selected);

    const bool home = path_ == u"/home";
    VLayoutOptions options;
    // The path is copied into the function, so the title can be asked for again in another
    // language and still belongs to this frame's tab.
    options.title = [path = path_](const AppLocalizations& texts) { return routeTitle(path, texts); };
    if (home) {
        options.titleStyle = textTheme().titleLarge.withSize(24);
        // The person's flag, for a partner with a country.
        options.titleBadge = countryCode_ ? flag_ : nullptr;
    }
    options.notificationBell = bell_;
    options.trailing = avatarButton_;
    options.endDrawer = [this] { return buildSideNavigation(); };
    options.canPop = false;
    // The frame's padding would add to what is already there: 20 pixels beside the tab in a wide
    // window, 32 in the home content.
    options.bodyPaddingOff = wide_ || home;
    options.bottomNavigationBar = wide_ ? nullptr : bottomNavigation_;
    options.floatingActionButton = !wide_ && !home ? messagesButton_ : nullptr;
    // The rail and the tab fill the width the frame is given.
    options.alignment = Qt::Alignment();
    options.connectivity = dependencies_.connectivity;
    layout_ = new VLayout(body, options, this);
    layout()->addWidget(layout_);
    layout_->show();
}


} // namespace velmora
