/*
 * Builds a page's scaffold of app bar, body, bottom bar and floating button from its options, and
 * builds it again when the window's width moves to another device type. build() takes the caller's
 * widgets back under this object before it deletes the old frame, so they survive each change.
 * Back keys, back mouse buttons and the arrow all meet in back(), which tries the page's own step,
 * the leave guard, the router and the presenter in that order. The built app bar's visibility is
 * decided again after a build, a show or a change of texts.
 */
#include "core/common/layout/v_layout.h"

#include "core/common/layout/v_default_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/presenter_panel.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_text_button.h"
#include "core/l10n/core_texts.h"
#include "core/responsive/window_size_watcher.h"
#include "core/route/app_router.h"
#include "core/route/back_inputs.h"
#include "core/route/navigator.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The body itself when it scrolls, else its first shown scroll area with something to scroll.
QAbstractScrollArea* pageScrollOf(QWidget* body)
{
    // A maximum of 0 means the content fits, so there is nothing to scroll and the search goes on
    // inside the body.
    if (auto* own = qobject_cast<QAbstractScrollArea*>(body); own && own->verticalScrollBar()->maximum() > 0) {
        return own;
    }
    for (auto* scroll : body->findChildren<QAbstractScrollArea*>()) {
        // Asks for visibility relative to the body, which passes over areas on hidden inner pages.
        if (scroll->isVisibleTo(body) && scroll->verticalScrollBar()->maximum() > 0) {
            return scroll;
        }
    }
    return nullptr;
}

constexpr int kBodySidePadding = 10;
constexpr int kFloatingButtonMargin = 16;
constexpr int kLeaveButtonWidth = 140;

// The built app bar's background.
// The app bar's title on one line, cut with an ellipsis where the actions begin.
class AppBarTitle : public VLabel {
public:
    using VLabel::VLabel;
    // A minimum width of 0 lets the row make the title narrower than its text; with the label's
    // own minimum a long title would push against the actions instead of being cut.
    QSize minimumSizeHint() const override { return {0, VLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.setFont(font());
        // Only the drawing is shortened: text() keeps the full title, which
        // showAppBarWithContent() reads.
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

class AppBarFrame : public QWidget {
public:
    AppBarFrame(std::optional<ThemeColor> background) : background_(background)
    {
        setObjectName(QStringLiteral("appBar"));
        setFixedHeight(VLayout::kAppBarHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeColor fill = background_.value_or(ThemeColor(&ColorScheme::surface));
        QPainter(this).fillRect(rect(), fill.resolve(appTheme(this)));
    }

private:
    std::optional<ThemeColor> background_;
};

// The page's own background under the body.
class PageFrame : public QWidget {
public:
    PageFrame(std::optional<ThemeColor> background) : background_(background) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Without a given colour the page takes the palette's window colour, while the app bar
        // falls back to the theme's surface colour.
        const QColor fill = background_ ? background_->resolve(appTheme(this)) : palette().window().color();
        QPainter(this).fillRect(rect(), fill);
    }

private:
    std::optional<ThemeColor> background_;
};

// Opens the drawer when its view is pressed, with the pointer or with Space, Enter or Return while
// it has the focus.
class TapToOpen : public QObject {
public:
    // The owner sets the lifetime, not the view: buildAppBar() passes the bar, so the filter goes
    // with the bar while the caller's view lives on. A rebuild therefore doesn't leave two filters
    // on one view.
    TapToOpen(QWidget* view, std::function<void()> open, QObject* owner) : QObject(owner), open_(std::move(open))
    {
        view->installEventFilter(this);
        view->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            open_();
            // The event stops here, so the view itself doesn't see the release.
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool press = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Enter on the number pad carries the keypad modifier, which is masked out; with Ctrl,
            // Shift or Alt held the key is left to others.
            if (press && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // A held key opens the drawer once; its repeats are swallowed without opening it
                // again.
                if (!key->isAutoRepeat()) {
                    open_();
                }
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> open_;
};

// The page that shows `widget` in its navigator, and whether a page lies beneath it.
bool canPopPageOf(const QWidget* widget)
{
    const Navigator* navigator = Navigator::of(widget);
    if (!navigator) {
        return false;
    }
    const auto& pages = navigator->pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QWidget* page = pages[i].widget;
        // The widget may be the page itself or lie anywhere inside it. In a stack of two pages,
        // one in the lower page (i = 0) gives false and one in the upper page (i = 1) gives true.
        if (page && (page == widget || page->isAncestorOf(widget))) {
            return i > 0;
        }
    }
    return false;
}

} // namespace

VLayout::VLayout(QWidget* body, VLayoutOptions options, QWidget* parent)
    : QWidget(parent), body_(body), options_(std::move(options))
{
    setObjectName(QStringLiteral("vLayout"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The first build comes before the watcher and the translation hook, so both find a complete
    // frame.
    build();
    new WindowSizeWatcher(this, [this] { build(); });
    keepTranslated(this, [this](const AppLocalizations& texts) { retranslate(texts); });
}

// For a page whose title callback would now return something else: it is evaluated again without a
// rebuild.
void VLayout::refreshTitle()
{
    retranslate(l10n(this));
}

void VLayout::retranslate(const AppLocalizations& texts)
{
    if (title_) {
        title_->setText(options_.title ? options_.title(texts) : QString());
    }
    if (backButton_) {
        backButton_->setAccessibleName(texts.core().layoutBack());
    }
    // A title that became empty or non-empty can decide whether the bar has anything to show.
    showAppBarWithContent();
}

QWidget* VLayout::titleBadgeShown() const
{
    return badgeShown_;
}

void VLayout::takeBackGivenViews()
{
    // The views that the caller handed over, which must outlive the frame. Those not given are
    // null and are skipped below. A new option that holds a widget has to be added here, or the
    // next rebuild deletes it with the frame.
    std::vector<QWidget*> given{body_, options_.titleBadge, options_.trailing, options_.appBar,
                                options_.bottomNavigationBar, options_.floatingActionButton, options_.notificationBell};
    given.insert(given.end(), options_.actions.begin(), options_.actions.end());
    for (QWidget* view : given) {
        if (view) {
            // Moves the view out of the old frame. It is hidden as well, so a view that the new
            // variant doesn't place, such as a badge without a title, stays out of sight.
            view->setParent(this);
            view->hide();
        }
    }
}

void VLayout::build()
{
    const DeviceType next = deviceTypeFor(windowWidth(this));
    // Called on each window change and each show, but it rebuilds only when the device type
    // differs. built_ lets the first call through even if variant_ already holds the right type.
    if (built_ && next == variant_) {
        return;
    }
    variant_ = next;
    built_ = true;
    // Must come before the frame is deleted: Qt deletes a widget's children with it, and the
    // caller's views are still inside.
    takeBackGivenViews();
    delete frame_.data();

    auto* page = new PageFrame(options_.backgroundColor);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // These pointed into the frame just deleted. Without an app bar they stay null, and the
    // methods that use them test for that.
    appBar_ = nullptr;
    backButton_ = nullptr;
    title_ = nullptr;
    badgeShown_ = nullptr;
    if (!options_.hideAppBar) {
        // A bar given by the page is used as it is; it then has no arrow or title known here.
        appBar_ = options_.appBar ? options_.appBar : buildAppBar();
        column->addWidget(appBar_);
        appBar_->show();
    }

    auto* bodyBox = new QWidget(page);
    bodyBox->setObjectName(QStringLiteral("bodyBox"));
    auto* bodyLayout = new QVBoxLayout(bodyBox);
    if (variant_ == DeviceType::mobile) {
        const int side = options_.bodyPaddingOff ? 0 : kBodySidePadding;
        bodyLayout->setContentsMargins(side, 0, side, 0);
        bodyLayout->addWidget(body_);
    } else {
        bodyLayout->setContentsMargins(0, 0, 0, 0);
        // With an alignment set, the body keeps its preferred size at that place in the box;
        // without one it fills the box.
        bodyLayout->addWidget(body_, 1, options_.alignment);
    }
    body_->show();
    column->addWidget(bodyBox, 1);
    if (options_.bottomNavigationBar) {
        column->addWidget(options_.bottomNavigationBar);
        options_.bottomNavigationBar->show();
    }

    auto* frame = new VDefaultLayout(page, options_.connectivity, this);
    layout()->addWidget(frame);
    // Shown now, not when the layout gets to it: a swap of variants leaves no empty frame behind.
    frame->show();
    frame_ = frame;
    // The button is no part of a layout, so it is a direct child of the frame, placed by hand here
    // and again on each resize.
    if (options_.floatingActionButton) {
        options_.floatingActionButton->setParent(frame);
        options_.floatingActionButton->show();
        placeFloatingButton();
    }
    // Comes last, as it needs the finished bar: the arrow was built hidden and the bar may turn
    // out to be empty.
    updateBackButton();
}

QWidget* VLayout::buildAppBar()
{
    const bool mobile = variant_ == DeviceType::mobile;
    auto* bar = new AppBarFrame(options_.backgroundColor);
    auto* row = new QHBoxLayout(bar);
    row->setSpacing(0);
    // The title's inset: its spacing, and a padding of its own when the page may not be popped.
    const int spacing = options_.canPop ? 10 : 0;
    // On mobile the gap before the title is 10 either way (10 + 0 or 0 + 10); on wider windows it
    // is 10 when the page may be popped and 20 when it may not.
    const int titlePadding = options_.canPop ? 0 : (mobile ? 10 : 20);
    row->setContentsMargins(int(tokens::spaceXs), 0, 0, 0);

    const AppLocalizations& texts = l10n(this);
    auto* arrow = new VIconButton(QStringLiteral("arrow_back"), 24, ThemeColor(&ColorScheme::onSurface),
                                  texts.core().layoutBack(), bar);
    arrow->setObjectName(QStringLiteral("back"));
    connect(arrow, &QAbstractButton::clicked, this, [this] { back(); });
    arrow->hide();
    backButton_ = arrow;
    row->addWidget(arrow);
    row->addSpacing(spacing + titlePadding);

    const TextStyle titleStyle = options_.titleStyle.value_or(
        mobile ? textTheme().titleLarge : textTheme().headlineSmall.withWeight(600));
    const QString titleText = options_.title ? options_.title(texts) : QString();
    auto* title = new AppBarTitle(titleText, titleStyle, std::nullopt, bar);
    title->setObjectName(QStringLiteral("title"));
    row->addWidget(title, 0);
    title_ = title;

    // The badge belongs to the title, so without title text it is left out and titleBadgeShown()
    // returns null.
    if (!titleText.isEmpty() && options_.titleBadge) {
        row->addSpacing(mobile ? 8 : 12);
        row->addWidget(options_.titleBadge);
        options_.titleBadge->show();
        badgeShown_ = options_.titleBadge;
    }
    // The stretch takes the free width, which keeps the title at the left and the actions at the
    // right end.
    row->addStretch(1);

    // The order is bell, trailing view, then the other actions. The gaps differ by variant: on
    // mobile they come before a view, on wider windows after it.
    auto* actions = new QWidget(bar);
    actions->setObjectName(QStringLiteral("actions"));
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setSpacing(0);
    actionRow->setContentsMargins(0, mobile ? 0 : 10, mobile ? 5 : 10, 0);
    if (QWidget* bell = options_.notificationBell) {
        actionRow->addWidget(bell);
        bell->show();
        if (!mobile) {
            actionRow->addSpacing(16);
        }
    }
    if (options_.trailing) {
        if (mobile) {
            actionRow->addSpacing(20);
        }
        actionRow->addWidget(options_.trailing);
        options_.trailing->show();
        if (mobile) {
            // On mobile alone the trailing view opens the drawer; elsewhere it keeps its own
            // behaviour. The bar owns the filter, so both go together at a rebuild.
            new TapToOpen(options_.trailing, [this] { openEndDrawer(); }, bar);
        } else {
            actionRow->addSpacing(20);
        }
    }
    if (!options_.actions.empty() && mobile) {
        actionRow->addSpacing(10);
    }
    for (QWidget* action : options_.actions) {
        actionRow->addWidget(action);
        action->show();
    }
    row->addWidget(actions);
    return bar;
}

void VLayout::updateBackButton()
{
    if (backButton_) {
        backButton_->setVisible(backShown());
    }
    showAppBarWithContent();
}

void VLayout::showAppBarWithContent()
{
    // Only the built bar: a given one shows what its page put there.
    if (!appBar_ || appBar_ == options_.appBar) {
        return;
    }
    // A tab page in the home frame, whose title the frame shows, would otherwise keep an empty strip.
    const bool backShown = this->backShown();
    const bool titled = title_ && !title_->text().isEmpty();
    appBar_->setVisible(backShown || titled || options_.notificationBell || options_.trailing || !options_.actions.empty());
}

void VLayout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // At construction the page may not be in its window or navigator yet, so the device type and
    // the arrow are settled again once it is shown.
    build();
    updateBackButton();
}

void VLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFloatingButton();
}

void VLayout::placeFloatingButton()
{
    QWidget* button = options_.floatingActionButton;
    if (!button || !frame_) {
        return;
    }
    // The size hint, but not less than a minimum set on the button.
    const QSize size = button->sizeHint().expandedTo(button->minimumSize());
    const int bottomBar = options_.bottomNavigationBar ? options_.bottomNavigationBar->height() : 0;
    // Measured from the lower right corner, above the bottom bar. In a page of 400 x 800 with a
    // bar of 60, a button of 56 x 56 goes to x = 400 - 16 - 56 = 328 and y = 800 - 60 - 16 - 56 =
    // 668.
    button->setGeometry(width() - kFloatingButtonMargin - size.width(),
                        height() - bottomBar - kFloatingButtonMargin - size.height(), size.width(), size.height());
    // Siblings laid out in the frame could otherwise cover it.
    button->raise();
}

void VLayout::keyPressEvent(QKeyEvent* event)
{
    // Tested before the scroll keys, and accepted so that an outer layout doesn't go back a second
    // time for the same key.
    if (isBackInput(event)) {
        back();
        event->accept();
        return;
    }
    // The page's scroll areas are no Tab stops, so Page Up and Page Down that no control took (the
    // focus on the app bar, or on a control outside them) scroll the body.
    const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (page && event->modifiers() == Qt::NoModifier) {
        // When nothing in the body scrolls, the key goes on to the base class and so to the
        // parent.
        if (QAbstractScrollArea* scroll = pageScrollOf(body_)) {
            scroll->verticalScrollBar()->triggerAction(event->key() == Qt::Key_PageDown
                                                           ? QAbstractSlider::SliderPageStepAdd
                                                           : QAbstractSlider::SliderPageStepSub);
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void VLayout::mousePressEvent(QMouseEvent* event)
{
    if (isBackInput(event)) {
        back();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

// The arrow shows when a page lies beneath this one, or when the page is inside a presenter and
// asked for an arrow there. With automaticallyImplyLeading off it stays hidden, but back keys
// still work.
bool VLayout::backShown() const
{
    return options_.automaticallyImplyLeading
        && (canPopPageOf(this) || (options_.backInPresenter && PresenterOverlay::of(this) != nullptr));
}

bool VLayout::canPopPage() const
{
    return canPopPageOf(this);
}

// back() and confirmLeaving() read both values when they run, so the guard can be changed at any
// time. An empty onLeave makes the leave button close the window.
void VLayout::setLeaveGuard(bool canPop, std::function<void()> onLeave)
{
    options_.canPop = canPop;
    options_.onLeave = std::move(onLeave);
}

void VLayout::back()
{
    // The page may use up the step itself by returning true, for instance to go back within its
    // own content. This comes before the guard, so such a step asks no question.
    if (options_.backWithin && options_.backWithin()) {
        return;
    }
    if (!options_.canPop) {
        confirmLeaving();
        return;
    }
    // The router may be able to pop something while this page is the lowest in its own navigator,
    // so both are asked. If either says no, the presenter around the page is closed instead, and
    // without a presenter nothing happens.
    if (AppRouter* router = AppRouter::of(this); router && router->canPop() && canPopPageOf(this)) {
        router->pop();
    } else if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
        overlay->close();
    }
}

void VLayout::confirmLeaving()
{
    const AppLocalizations& texts = l10n(this);
    const QString message = options_.popMessage ? options_.popMessage(texts) : texts.core().leaveConfirmationMessage();
    // The callbacks have to be made before the content they close exists, so they share this
    // holder, which is filled after buildPopScopeMessage() returns. The inner QPointer turns null
    // when the content is destroyed, and closing then does nothing.
    auto content = std::make_shared<QPointer<QWidget>>();
    // The page may be destroyed while the dialog is open; the callbacks check this before they
    // touch it.
    const QPointer<VLayout> self(this);
    const auto closeDialog = [content] {
        if (PresenterOverlay* overlay = *content ? PresenterOverlay::of(*content) : nullptr) {
            overlay->close();
        }
    };
    QWidget* shown = buildPopScopeMessage(
        this, variant_, message,
        [self, closeDialog] {
            if (!self) {
                return;
            }
            if (self->options_.onLeave) {
                // The dialog is closed first, so that onLeave doesn't navigate with the question
                // still on top.
                closeDialog();
                self->options_.onLeave();
            } else {
                // The host ends the application when its window closes.
                self->window()->close();
            }
        },
        [self, closeDialog] {
            closeDialog();
            // After staying, no control of this page keeps the focus; a focus outside the page is
            // left alone.
            if (QWidget* focused = QApplication::focusWidget(); self && focused && self->isAncestorOf(focused)) {
                focused->clearFocus();
            }
        });
    *content = shown;
    // The result isn't needed, as the answer arrives through the two callbacks.
    [[maybe_unused]] auto dialog = vShowAlertDialog(shown, this);
}

// Builds only the dialog's content and reads no page state, so the caller decides what the two
// buttons do. The content has no parent yet and belongs to the caller until it is shown. On mobile
// the buttons are stacked with "stay" first; otherwise they stand side by side with "leave" first.
QWidget* VLayout::buildPopScopeMessage(const QWidget* context, DeviceType variant, const QString& message,
                                       std::function<void()> onLeave, std::function<void()> onStay)
{
    const bool mobile = variant == DeviceType::mobile;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("leaveConfirmation"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A sad face in the accent's warm gold.
    column->addWidget(new VIcon(QStringLiteral("sentiment_dissatisfied"), mobile ? 80 : 96,
                                ThemeColor(&CustomColors::accent), content),
                      0, Qt::AlignHCenter);
    column->addSpacing(mobile ? 16 : 20);
    auto* text = new VLabel(message, mobile ? textTheme().bodyLarge : textTheme().titleLarge,
                            ThemeColor(&ColorScheme::onSurfaceVariant), content);
    text->setObjectName(QStringLiteral("leaveMessage"));
    text->setAlignment(Qt::AlignHCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(mobile ? 24 : 32);

    const CoreTexts& texts = l10n(context).core();
    if (mobile) {
        auto* stay = new VElevatedButton(texts.leaveConfirmationStay(), onStay, {}, content);
        stay->setObjectName(QStringLiteral("stay"));
        column->addWidget(stay);
        column->addSpacing(int(tokens::spaceSm));
        auto* leave = new VTextButton(
            texts.leaveConfirmationLeave(), onLeave,
            {.alignment = Qt::AlignCenter,
             .style = {.foregroundColor = ThemeColor(&ComponentColors::primaryText),
                       .textStyle = componentText().textButton.withSize(18).withWeight(700),
                       .padding = std::nullopt}},
            content);
        leave->setObjectName(QStringLiteral("leave"));
        column->addWidget(leave, 0, Qt::AlignHCenter);
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        row->addStretch(1);
        auto* leave = new VOutlinedButton(texts.leaveConfirmationLeave(), onLeave);
        leave->setObjectName(QStringLiteral("leave"));
        leave->setMinimumWidth(kLeaveButtonWidth);
        leave->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(leave);
        auto* stay = new VElevatedButton(texts.leaveConfirmationStay(), onStay, {}, content);
        stay->setObjectName(QStringLiteral("stay"));
        // At least as wide as "leave", but wider when the label needs it: a hint of 110 gives 140,
        // a hint of 180 gives 180.
        stay->setFixedWidth(std::max(kLeaveButtonWidth, stay->sizeHint().width()));
        row->addWidget(stay);
        row->addStretch(1);
        // Adding the row to the column also makes the content the parent of the row's widgets,
        // including the leave button, which was made without one.
        column->addLayout(row);
    }
    return content;
}

// Finds the scaffold that belongs to a page: the page itself if it is one, else the outermost
// shown one inside it, else the nearest one around it. Null when there is none, or when the page
// is null.
VLayout* VLayout::scaffoldOf(QWidget* page)
{
    if (!page) {
        return nullptr;
    }
    if (auto* own = qobject_cast<VLayout*>(page)) {
        return own;
    }
    VLayout* outermost = nullptr;
    int outermostDepth = 0;
    for (VLayout* inside : page->findChildren<VLayout*>()) {
        // Hidden scaffolds, such as those of inner pages not on show, don't count.
        if (!inside->isVisibleTo(page)) {
            continue;
        }
        int depth = 0;
        // Counts the widgets between the scaffold and the page: a direct child has depth 0, one
        // inside another widget depth 1. The search yields descendants only, so the walk up is
        // sure to reach the page.
        for (const QWidget* at = inside->parentWidget(); at != page; at = at->parentWidget()) {
            ++depth;
        }
        // The smallest depth wins; at equal depth the one found first is kept.
        if (!outermost || depth < outermostDepth) {
            outermost = inside;
            outermostDepth = depth;
        }
    }
    if (outermost) {
        return outermost;
    }
    for (QWidget* at = page->parentWidget(); at; at = at->parentWidget()) {
        if (auto* around = qobject_cast<VLayout*>(at)) {
            return around;
        }
    }
    return nullptr;
}

PresenterOverlay* VLayout::openEndDrawer()
{
    // Callers get null when there is no drawer, so the result has to be tested before use.
    if (!hasEndDrawer()) {
        return nullptr;
    }
    // The callback is asked at each opening, so the drawer's content is made anew; an empty widget
    // stands in when no callback is set.
    QWidget* navigation = options_.endDrawer ? options_.endDrawer() : new QWidget;
    navigation->setObjectName(QStringLiteral("sideNavigation"));
    auto* drawer = new PresenterPanel(navigation, PresenterPanel::Corners::all(0), {});
    drawer->setObjectName(QStringLiteral("endDrawer"));
    // Set on the panel itself, so its content runs from left to right whatever the application's
    // direction.
    drawer->setLayoutDirection(Qt::LeftToRight);
    drawer->setMinimumWidth(kDrawerWidth);
    // The barrier is black at 0x8A of 255, about 54 % opaque, and a press on it or Escape closes
    // the drawer.
    return PresenterOverlay::open(this, drawer,
                                  {.placement = PanelPlacement::end,
                                   .barrier = QColor(0, 0, 0, 0x8A),
                                   .barrierDismissible = true,
                                   .escapeDismissible = true});
}

} // namespace velmora
