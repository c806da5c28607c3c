/*
 * Draws a vertical rail of icon buttons, tabs above and account items below, and keeps its
 * highlight in step with the router. A click on a page item sets selected_ or selectedFooter_,
 * calls refresh() to pass the result to the buttons, and then asks the router for the path;
 * location changes come back through matchLocation(), which sets the same two fields. selected_ is
 * -1 while an account item is selected. buttons_ holds the tabs first and then the account items,
 * and refresh() and retranslate() depend on that order.
 */
#include "core/common/layout/v_desktop_sidenav.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_pressable.h"
#include "core/common/widgets/v_surface.h"
#include "core/l10n/core_texts.h"
#include "core/route/app_router.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "l10n/l10n_helper.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace velmora {

namespace {

constexpr int kItem = 48;
constexpr qreal kItemRadius = 12;
constexpr qreal kIcon = 22;
constexpr qreal kRailRadius = 16;
constexpr int kMargin = 8;
constexpr int kFadeMs = 200;
constexpr qreal kEdgeOpacity = 0.15;
constexpr qreal kSelectedTint = 0.1;

} // namespace

// One rail button: a rounded square with one icon, a selected tint that fades in and out, and the
// pointer-over and press tints.
class RailItem : public VPressable {
public:
    RailItem(VDesktopSidenav::Item item, bool footer, QWidget* parent) : VPressable(parent), item_(std::move(item)), footer_(footer)
    {
        setFixedSize(kItem, kItem);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        fade_.setDuration(kFadeMs);
        // The range is fixed at 0 to 1; setSelected() picks the direction, so one animation serves
        // both fading in and fading out.
        fade_.setStartValue(0.0);
        fade_.setEndValue(1.0);
        connect(&fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
        // A reader hears the rail as tabs, the current one selected.
        AccessibleTraits::of(this).setRole(QAccessible::PageTab);
        AccessibleTraits::of(this).setSelected(false);
        setItem(item_);
    }

    // Replaces the texts and icons but leaves the selection and a running fade alone, so a
    // language change doesn't disturb them.
    void setItem(VDesktopSidenav::Item item)
    {
        item_ = std::move(item);
        setToolTip(item_.label);
        setAccessibleName(item_.label);
    }
    const VDesktopSidenav::Item& item() const { return item_; }

    void setSelected(bool selected)
    {
        // refresh() calls this for every button, so an unchanged one must not start its fade
        // again.
        if (selected == selected_) {
            return;
        }
        selected_ = selected;
        AccessibleTraits::of(this).setSelected(selected);
        // Turning the direction while a fade runs makes it go back from where it is: deselected at
        // 0.4, the tint fades from 0.4 to 0. start() has no effect on an animation that is already
        // running.
        fade_.setDirection(selected ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        if (isVisible()) {
            fade_.start();
        } else {
            // A hidden button takes the end state at once, so the rail doesn't play an old fade
            // when it is shown.
            fade_.setCurrentTime(selected ? kFadeMs : 0);
        }
        update();
    }
    bool isSelected() const { return selected_; }

protected:
    // The item follows the pointer itself: a watcher calling back into the rail would reach items
    // already destroyed when the rail goes with the pointer over one of them.
    void enterEvent(QEnterEvent* event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }

    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        // The animation counts only while it runs; at rest selected_ decides, so a button that has
        // never faded is drawn correctly too. Halfway through a fade the tint's opacity is 0.1 *
        // 0.5 = 0.05.
        const qreal shown = fade_.state() == QAbstractAnimation::Running ? fade_.currentValue().toReal()
                                                                           : (selected_ ? 1.0 : 0.0);
        if (shown > 0) {
            paintSurface(painter, box, {.fill = ThemeColor(&ColorScheme::primary).withOpacity(kSelectedTint * shown),
                                        .radius = kItemRadius},
                         theme);
        }
        paintStateLayer(painter, box, kItemRadius, theme.colors.primary, InteractionState::of(*this, keyboardFocus_));
        const QRectF glyph(box.center() - QPointF(kIcon / 2, kIcon / 2), QSizeF(kIcon, kIcon));
        QColor color;
        // An account icon takes the primary colour only when selected, while a tab icon also takes
        // it under the pointer. The state layer above is painted for both kinds.
        if (footer_) {
            color = selected_ ? theme.colors.primary : withOpacity(theme.colors.onSurface, 0.6);
        } else {
            color = selected_ || underMouse() ? theme.colors.primary : withOpacity(theme.colors.onSurface, 0.7);
        }
        if (!footer_ && !item_.selectedIcon.isEmpty() && shown > 0 && shown < 1) {
            // The two icons cross-fade while the selection changes.
            painter.setOpacity(1 - shown);
            velmora::icon(item_.icon, kIcon, color).paint(&painter, glyph.toAlignedRect());
            painter.setOpacity(shown);
            // Both names may be the same, as for "school"; the filled style then makes the
            // difference between the two icons.
            velmora::icon(item_.selectedIcon, kIcon, color, IconStyle::filled).paint(&painter, glyph.toAlignedRect());
            painter.setOpacity(1);
        } else if (!footer_ && selected_ && !item_.selectedIcon.isEmpty()) {
            velmora::icon(item_.selectedIcon, kIcon, color, IconStyle::filled).paint(&painter, glyph.toAlignedRect());
        } else {
            velmora::icon(item_.icon, kIcon, color).paint(&painter, glyph.toAlignedRect());
        }
        // The ring needs both conditions, so a button that got the focus from the pointer need not
        // show it.
        if (keyboardFocus_.visible() && hasFocus()) {
            paintFocusRing(painter, box, kItemRadius, theme.components.focusRing);
        }
    }

private:
    VDesktopSidenav::Item item_;
    bool footer_;
    bool selected_ = false;
    QVariantAnimation fade_;
    // Set up with this button, so that paintEvent() can ask whether the focus should be visible.
    KeyboardFocus keyboardFocus_{this};
};

namespace {

// The thin line between the tabs and the account items.
class RailDivider : public QWidget {
public:
    explicit RailDivider(QWidget* parent) : QWidget(parent) { setFixedSize(32, 1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), withOpacity(appTheme(this).colors.outline, 0.2));
    }
};

} // namespace

// Builds the list anew on each call, with labels in the context's current language. The position
// in the list is the tab index used by selected_ and compared with AppRouter::tabOf(), so the
// order here must agree with the router's.
std::vector<VDesktopSidenav::Item> VDesktopSidenav::navigationItems(const QWidget* context)
{
    const CoreTexts& t = l10n(context).core();
    return {
        {QStringLiteral("auto_awesome"), t.sidenavOvik(), QStringLiteral("/home"), QStringLiteral("auto_awesome"), false},
        {QStringLiteral("folder_open"), t.sidenavMyProject(), QStringLiteral("/projects"), QStringLiteral("folder_open"), false},
        {QStringLiteral("shopping_bag"), t.sidenavServices(), QStringLiteral("/services"), QStringLiteral("shopping_bag"), false},
        {QStringLiteral("menu_book"), t.sidenavLibrary(), QStringLiteral("/library"), QStringLiteral("menu_book"), false},
        {QStringLiteral("school"), t.sidenavScholarships(), QStringLiteral("/scholarships"), QStringLiteral("school"), false},
        {QStringLiteral("chat_bubble_outline"), t.sidenavMessages(), QStringLiteral("/chat"), QStringLiteral("chat_bubble"), false},
    };
}

// These items give no selectedIcon, so they keep one icon and show selection by tint and colour.
// The last one is marked as an action, which keeps it out of matchLocation() and out of the
// selection.
std::vector<VDesktopSidenav::Item> VDesktopSidenav::footerItems(const QWidget* context)
{
    const CoreTexts& t = l10n(context).core();
    return {
        {QStringLiteral("receipt_long"), t.sidenavMyOrders(), QStringLiteral("/orders"), {}, false},
        {QStringLiteral("payments"), t.sidenavTransactions(), QStringLiteral("/payment-transactions"), {}, false},
        {QStringLiteral("download"), t.sidenavDownloads(), QStringLiteral("/downloads"), {}, false},
        {QStringLiteral("settings"), t.sidenavSettings(), QStringLiteral("/settings"), {}, false},
        {QStringLiteral("logout"), t.sidenavSignOut(), QStringLiteral("/signout"), {}, true},
    };
}

VDesktopSidenav::VDesktopSidenav(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("desktopSidenav"));
    // At 64 wide, a 48-pixel button exactly fills the space between the two margins: 64 - 2 * 8 =
    // 48. Between 64 and 80 the buttons stay centred and only the rail grows.
    setMinimumWidth(kWidth);
    setMaximumWidth(kMaxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin + 8, kMargin, kMargin + 8);
    column->setSpacing(8);
    const std::vector<Item> navigation = navigationItems(this);
    for (int i = 0; i < int(navigation.size()); ++i) {
        auto* button = new RailItem(navigation[std::size_t(i)], false, this);
        // The click carries the item's index, not the item, so the handler reads the path from a
        // fresh list.
        connect(button, &QAbstractButton::clicked, this, [this, i] { handleNavigation(i); });
        column->addWidget(button, 0, Qt::AlignHCenter);
        buttons_.push_back(button);
    }
    column->addStretch(1);
    column->addWidget(new RailDivider(this), 0, Qt::AlignHCenter);
    const std::vector<Item> footer = footerItems(this);
    for (int i = 0; i < int(footer.size()); ++i) {
        auto* button = new RailItem(footer[std::size_t(i)], true, this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { handleFooterAction(i); });
        column->addWidget(button, 0, Qt::AlignHCenter);
        buttons_.push_back(button);
    }
    // selected_ starts at 0, so the first tab is highlighted until a location is known.
    refresh();
}

std::vector<QAbstractButton*> VDesktopSidenav::buttons() const
{
    return {buttons_.begin(), buttons_.end()};
}

void VDesktopSidenav::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The labels are renewed on each show, before the location is matched.
    retranslate();
    AppRouter* router = AppRouter::of(this);
    // The router is looked up when the rail is shown, as it may not be reachable during
    // construction. Comparing with router_ keeps a second show from connecting the signal twice.
    if (router && router != router_) {
        router_ = router;
        connect(router, &AppRouter::locationChanged, this, &VDesktopSidenav::matchLocation);
    }
    if (router_) {
        matchLocation(router_->state().location);
    }
}

void VDesktopSidenav::matchLocation(const QString& location)
{
    const int tab = router_->tabOf(location);
    // The query is cut off first: "/orders?page=2" is compared as "/orders".
    const QString path = location.section(u'?', 0, 0);
    const std::vector<Item> footer = footerItems(this);
    for (int i = 0; i < int(footer.size()); ++i) {
        // Account items are tried before the tab and match by prefix, so "/orders/12" also selects
        // the orders item. Clearing selected_ here keeps a tab and an account item from being
        // highlighted together.
        if (!footer[std::size_t(i)].isAction && path.startsWith(footer[std::size_t(i)].path)) {
            selectedFooter_ = i;
            selected_ = -1;
            refresh();
            return;
        }
    }
    // After an account item selected_ is -1, so going on to tab 0 counts as a change and clears
    // selectedFooter_. When the tab is already selected, as after a click on it, nothing is
    // redone.
    if (tab != selected_) {
        selected_ = tab;
        selectedFooter_.reset();
        refresh();
    }
}

void VDesktopSidenav::handleNavigation(int index)
{
    // The highlight moves before the router is asked, so it answers the click even when no router
    // is found.
    selected_ = index;
    selectedFooter_.reset();
    refresh();
    if (router_ || (router_ = AppRouter::of(this))) {
        router_->go(navigationItems(this)[std::size_t(index)].path);
    }
}

void VDesktopSidenav::handleFooterAction(int index)
{
    const Item item = footerItems(this)[std::size_t(index)];
    if (!router_) {
        router_ = AppRouter::of(this);
    }
    // An action leaves the selection as it is: the page shown so far stays highlighted.
    if (item.isAction) {
        if (item.path == u"/signout" && router_) {
            router_->go(item.path);
        }
        return;
    }
    selectedFooter_ = index;
    selected_ = -1;
    refresh();
    if (!router_) {
        return;
    }
    if (item.path == u"/downloads") {
        router_->push(item.path);
    } else {
        router_->go(item.path);
    }
}

void VDesktopSidenav::refresh()
{
    const std::size_t tabs = navigationItems(this).size();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Maps a position in buttons_ to an index in its own group: with six tabs, button 7 is
        // account item 7 - 6 = 1. An empty selectedFooter_ equals no index, so then no account
        // item is selected.
        const bool footer = i >= tabs;
        const int index = int(footer ? i - tabs : i);
        buttons_[i]->setSelected(footer ? selectedFooter_ == index : selected_ == index);
    }
}

void VDesktopSidenav::retranslate()
{
    // Joins the two lists in the order in which the constructor made the buttons, so items[i]
    // belongs to buttons_[i]. The lists must keep the same length in every language.
    std::vector<Item> items = navigationItems(this);
    for (Item& item : footerItems(this)) {
        items.push_back(std::move(item));
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setItem(items[i]);
    }
}

void VDesktopSidenav::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void VDesktopSidenav::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    // The painted rail lies 4 pixels inside the widget on each side, which leaves some room for
    // its shadow. A widget 64 wide paints a rail of 56.
    const QRectF rail = QRectF(rect()).adjusted(kMargin / 2.0, kMargin / 2.0, -kMargin / 2.0, -kMargin / 2.0);
    // The page is the surface colour too: the container tone and a hairline let the rounded rail
    // stand out from it in both themes.
    paintSurface(painter, rail,
                 {.fill = ThemeColor(&ColorScheme::surfaceContainer),
                  .border = ThemeColor(&ColorScheme::outline).withOpacity(kEdgeOpacity),
                  .radius = kRailRadius,
                  .shadow = SurfaceShadow{.color = ThemeColor(&ColorScheme::shadow).withOpacity(0.06), .blur = 8,
                                          .offset = {0, 2}}},
                 theme);
}

} // namespace velmora
