#pragma once

#include "core/common/widgets/live_texts.h"
#include "core/responsive/device_type.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

class AppInternetConnectionCubit;
class PresenterOverlay;
class VLabel;

struct VLayoutOptions {
    // The app bar's title in the window's language (`&SettingsTexts::settingsTitle`, or a
    // function of the table): read again on every language change. An empty one when absent.
    LocalizedText title;
    // Narrow windows: the title-large style; wide ones: headline-small at weight 600.
    std::optional<TextStyle> titleStyle;
    // After a non-empty title (the person's flag on the home tab).
    QWidget* titleBadge = nullptr;
    // First among the actions.
    QWidget* notificationBell = nullptr;
    // After the bell; on narrow windows a press on it opens the end drawer, which exists only then.
    QWidget* trailing = nullptr;
    // The end drawer's content, made on each opening; an empty drawer when absent.
    std::function<QWidget*()> endDrawer;
    std::vector<QWidget*> actions;
    // Replaces the built app bar as it is.
    QWidget* appBar = nullptr;
    // No app bar at all, even when `appBar` is given.
    bool hideAppBar = false;
    // A back arrow when the page can be popped.
    bool automaticallyImplyLeading = true;
    // A back arrow also while the page stands in a presenter (a whole-window panel), which the back
    // action closes.
    bool backInPresenter = false;
    // Asked first by the back action: true when the page went back within itself (a flow to its
    // previous step), and the back action ends there.
    std::function<bool()> backWithin;
    // False: the back action asks to confirm leaving instead of popping the page.
    bool canPop = true;
    // Run by the confirmation's Leave; without it, Leave closes the application.
    std::function<void()> onLeave;
    // The confirmation's message; the standard close warning when absent.
    LocalizedText popMessage;
    // The page's and the built app bar's background; the surface colour when absent.
    std::optional<ThemeColor> backgroundColor;
    QWidget* bottomNavigationBar = nullptr;
    QWidget* floatingActionButton = nullptr;
    // Narrow windows: no side padding of 10 around the body.
    bool bodyPaddingOff = false;
    // Wide windows: where the body sits in the space it is given.
    Qt::Alignment alignment = Qt::AlignTop | Qt::AlignHCenter;
    // The connectivity notices' holder (the page has it from its route builder); none: no notices.
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
};

// The page scaffold every screen stands in: an app bar (back arrow, title and badge, the bell's
// place, the trailing view and actions), the body, an optional bottom navigation and floating
// button, on narrow windows an end drawer, and a guard on the back action that can ask to confirm
// leaving. It keeps its own texts (the title, the back arrow's name) in the window's language, and
// takes what it shows from its page's options only. Its narrow variant is used below 800 logical pixels, its wide one from 800; crossing the
// width builds the other variant around the same body. The whole page stands in the
// connectivity-aware frame.
class VLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAppBarHeight = 56;
    static constexpr int kDrawerWidth = 304;

    explicit VLayout(QWidget* body, VLayoutOptions options = {}, QWidget* parent = nullptr);

    DeviceType variant() const { return variant_; }
    QWidget* body() const { return body_; }
    // The app bar shown (built or given); null when hidden, also a built one with nothing to show (no
    // title, back arrow, bell, trailing view or action).
    QWidget* appBar() const { return appBar_ && !appBar_->isHidden() ? appBar_.data() : nullptr; }
    // The back arrow of the built app bar; null when it has none.
    QWidget* backButton() const { return backButton_; }
    QWidget* titleBadgeShown() const;
    // Reads the title again: a page whose title follows its own state (a count) calls it on a change.
    void refreshTitle();

    // The back action (the back arrow, Escape or the mouse's back button that nothing inside used,
    // and the router's Alt+Left and Back key): a step back within the page when it takes one, else
    // pops the page when it may be popped, asks to confirm leaving when the page says so, else closes
    // the presenter it stands in.
    void back();
    // The page's guard on leaving changes (a flow whose last step asks first): the back action reads
    // it from now on.
    void setLeaveGuard(bool canPop, std::function<void()> onLeave);
    // Whether the page stands above another one in its navigator (the back arrow's condition).
    bool canPopPage() const;
    // Narrow windows with a trailing view: slides the drawer in from the right.
    PresenterOverlay* openEndDrawer();
    bool hasEndDrawer() const { return variant_ == DeviceType::mobile && options_.trailing; }

    // The leave confirmation's content for a variant (texts, Leave and Stay), in the language of the
    // window `context` sits in.
    static QWidget* buildPopScopeMessage(const QWidget* context, DeviceType variant, const QString& message,
                                         std::function<void()> onLeave, std::function<void()> onStay);

    // The scaffold a routed page stands in: the page itself, its outermost one inside, else the
    // nearest one around it (a tab page's is its frame's); null when there is none.
    static VLayout* scaffoldOf(QWidget* page);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QWidget* buildAppBar();
    void retranslate(const AppLocalizations& texts);
    void takeBackGivenViews();
    void updateBackButton();
    bool backShown() const;
    void showAppBarWithContent();
    void placeFloatingButton();
    void confirmLeaving();

    QWidget* body_;
    VLayoutOptions options_;
    DeviceType variant_ = DeviceType::mobile;
    bool built_ = false;
    QPointer<QWidget> frame_;
    QPointer<QWidget> appBar_;
    QPointer<QWidget> backButton_;
    QPointer<VLabel> title_;
    QPointer<QWidget> badgeShown_;
};

} // namespace velmora
