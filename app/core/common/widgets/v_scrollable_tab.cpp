/*
 * Lays out a row of pill-shaped tabs in a scroll area with hidden bars, under a fade at each end.
 * A click only reports its label through onTabSelected_; the highlight moves when setSelectedTab
 * is called, which animates the pills and then scrolls the chosen one towards the centre. setTabs
 * rebuilds all the pills, and items_ maps each label to its pill for selection and scrolling.
 */
#include "core/common/widgets/v_scrollable_tab.h"

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/soft_shadow.h"
#include "core/common/widgets/v_pressable.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

namespace velmora {

namespace {

constexpr qreal kStripRadius = 12;
constexpr qreal kTabRadius = 22;
constexpr int kFadeWidth = 12;
constexpr int kTabHeight = 34;
constexpr int kTabPadding = 16;
constexpr int kTabGap = 8;
constexpr int kAnimationMs = 200;
constexpr int kScrollMs = 300;
constexpr qreal kBorderWidth = 1.5;

// The fade over one end of the strip: the surface colour to transparent.
class EdgeFade : public QWidget {
public:
    EdgeFade(bool left, QWidget* parent) : QWidget(parent), left_(left)
    {
        // The fades lie over the ends of the row, so presses must pass through them to the pills
        // beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor solid = appTheme(this).colors.surface;
        // Keeps the surface's own red, green and blue, so only the alpha varies across the fade.
        QColor clear = solid;
        clear.setAlpha(0);
        QLinearGradient gradient(rect().topLeft(), rect().topRight());
        gradient.setColorAt(0, left_ ? solid : clear);
        gradient.setColorAt(1, left_ ? clear : solid);
        painter.fillRect(rect(), gradient);
    }

private:
    bool left_;
};

} // namespace

// One pill: grows from 96 % to full size and takes the selected colours over 200 ms.
class ScrollableTabItem : public VPressable {
public:
    explicit ScrollableTabItem(const QString& label, QWidget* parent) : VPressable(parent)
    {
        setText(label);
        setAccessibleName(label);
        QFont font = textTheme().bodyMedium.font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
        setFont(font);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Selection is kept in selected_ and set from outside, so a click must not toggle a
        // checked state of the button's own.
        setCheckable(false);
        animation_.setDuration(kAnimationMs);
        animation_.setEasingCurve(QEasingCurve::OutCubic);
        connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            t_ = value.toReal();
            update();
        });
    }

    void setSelected(bool selected, bool animated)
    {
        // An animated call with an unchanged value is ignored, which lets setSelectedTab address
        // every pill. A call without animation goes through regardless and settles t_ at its end
        // value.
        if (selected == selected_ && animated) {
            return;
        }
        selected_ = selected;
        setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
        animation_.stop();
        if (!animated) {
            t_ = selected ? 1 : 0;
            update();
            return;
        }
        // Starts from the present t_, not from 0 or 1, so a pill reversed halfway turns back from
        // where it is without a jump.
        animation_.setStartValue(t_);
        animation_.setEndValue(selected ? 1.0 : 0.0);
        animation_.start();
    }

    bool isSelected() const { return selected_; }
    qreal scale() const { return 0.96 + 0.04 * t_; }

    QSize sizeHint() const override
    {
        // The text gets 16 pixels of room on either side, 3 of which lie outside the painted pill.
        return {qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 2 * kTabPadding, kTabHeight};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        // Moves the origin to the centre for the scaling, so the pill grows evenly on all sides. A
        // t_ of 0, 0.5 or 1 gives a scale of 0.96, 0.98 or 1.
        painter.translate(centre);
        painter.scale(scale(), scale());
        painter.translate(-centre);
        // The 3-pixel margin leaves room inside the widget for the shadow and the focus ring.
        const QRectF pill = QRectF(rect()).adjusted(3, 3, -3, -3);
        if (t_ > 0) {
            paintSoftShadow(painter, pill, kTabRadius, withOpacity(theme.colors.primary, 0.18 * t_), 6, {0, 2});
        }
        // The fill's opacity is t_ itself, so an unselected pill shows only its border and text.
        const QColor fill = withOpacity(theme.colors.primary, t_);
        const QColor border = lerpColor(withOpacity(theme.colors.outline, 0.3), theme.colors.primary, t_);
        // Limits the radius to half the height: a 34-pixel tab has a 28-pixel pill, so 14 is used
        // instead of 22 and the ends are half circles.
        const qreal radius = std::min(kTabRadius, pill.height() / 2);
        painter.setPen(QPen(border, kBorderWidth));
        painter.setBrush(fill);
        // Insetting by half the border width keeps the whole stroke inside the pill.
        painter.drawRoundedRect(pill.adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2),
                                radius, radius);
        painter.setPen(lerpColor(theme.colors.onSurface, theme.colors.onPrimary, t_));
        painter.setFont(font());
        painter.drawText(pill, Qt::AlignCenter, text());
        if (focus_.visible()) {
            paintFocusRing(painter, pill, radius, theme.components.focusRing);
        }
    }

private:
    bool selected_ = false;
    // Progress of the selection, 0 for unselected and 1 for selected; scale, colours and shadow
    // all derive from it.
    qreal t_ = 0;
    QVariantAnimation animation_;
    KeyboardFocus focus_{this};
};

VScrollableTab::VScrollableTab(const QStringList& tabs, std::optional<QString> selectedTab,
                               std::function<void(const QString&)> onTabSelected, QWidget* parent)
    : QWidget(parent), selected_(std::move(selectedTab)), onTabSelected_(std::move(onTabSelected)),
      scroll_(new QScrollArea(this)), row_(new QWidget), rowLayout_(new QHBoxLayout(row_)),
      leftFade_(new EdgeFade(true, this)), rightFade_(new EdgeFade(false, this))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus); // the tabs are the stops
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(false);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    row_->setAttribute(Qt::WA_TranslucentBackground);
    rowLayout_->setContentsMargins(kFadeWidth / 2, (kHeight - kTabHeight) / 2, kFadeWidth / 2, (kHeight - kTabHeight) / 2);
    rowLayout_->setSpacing(kTabGap);
    // The scroll area does not resize the row, so the layout itself holds the row at the size its
    // pills need.
    rowLayout_->setSizeConstraint(QLayout::SetFixedSize);
    // The scroll area takes ownership of row_, which was created without a parent.
    scroll_->setWidget(row_);
    row_->setAutoFillBackground(false); // setWidget turned it on: the strip paints the background
    // The bar is hidden by policy but still holds the range and value of the scroll position, so
    // animating its value moves the row.
    scrollAnimation_.setTargetObject(scroll_->horizontalScrollBar());
    scrollAnimation_.setPropertyName("value");
    scrollAnimation_.setDuration(kScrollMs);
    scrollAnimation_.setEasingCurve(QEasingCurve::OutCubic);
    setTabs(tabs);
}

void VScrollableTab::setTabs(const QStringList& tabs)
{
    tabs_ = tabs;
    // Deleting a pill also takes it out of the row's layout. The map holds guarded pointers, so an
    // entry whose pill is already gone is null and deleting it does nothing.
    for (auto& [label, item] : items_) {
        delete item.data();
    }
    items_.clear();
    for (const QString& label : tabs_) {
        auto* item = new ScrollableTabItem(label, row_);
        // New pills take their state at once, without animating in.
        item->setSelected(selected_ == label, false);
        connect(item, &QAbstractButton::clicked, this, [this, label] {
            if (onTabSelected_) {
                onTabSelected_(label);
            }
        });
        rowLayout_->addWidget(item);
        // Labels serve as keys and must be unique: a second pill with the same label would take
        // over the entry of the first.
        items_[label] = item;
    }
    row_->adjustSize();
}

void VScrollableTab::setSelectedTab(std::optional<QString> selectedTab)
{
    // Compared before the move below overwrites the old selection. Selecting the same tab again,
    // or clearing the selection, does not scroll.
    const bool changed = selectedTab != selected_;
    selected_ = std::move(selectedTab);
    for (auto& [label, item] : items_) {
        if (item) {
            item->setSelected(selected_ == label, true);
        }
    }
    if (changed && selected_) {
        // After the next frame, once the tabs have their new sizes.
        QTimer::singleShot(0, this, [this] { scrollToSelectedTab(); });
    }
}

QWidget* VScrollableTab::tab(const QString& label) const
{
    const auto found = items_.find(label);
    return found == items_.end() ? nullptr : found->second.data();
}

int VScrollableTab::centringOffset(const QString& label) const
{
    const QWidget* item = tab(label);
    // An unknown label yields the present position, so the strip would stay where it is.
    if (!item) {
        return scroll_->horizontalScrollBar()->value();
    }
    const int visible = scroll_->viewport()->width();
    // Puts the middle of the pill at the middle of the viewport. A pill at 500, 100 wide, in a
    // viewport of 300 gives 500 - 150 + 50 = 400. One at 6, 80 wide, gives -104, which is clamped
    // to 0.
    const int target = item->x() - visible / 2 + item->width() / 2;
    return std::clamp(target, 0, scroll_->horizontalScrollBar()->maximum());
}

void VScrollableTab::scrollToSelectedTab()
{
    // Checked when the timer fires, as the tabs may have been replaced or hidden since the
    // selection was made.
    if (!selected_ || !tab(*selected_) || !tab(*selected_)->isVisible()) {
        return;
    }
    scrollAnimation_.stop();
    // Begins at the bar's current value, so a selection made during a scroll carries on from
    // there.
    scrollAnimation_.setStartValue(scroll_->horizontalScrollBar()->value());
    scrollAnimation_.setEndValue(centringOffset(*selected_));
    scrollAnimation_.start();
}

QSize VScrollableTab::sizeHint() const
{
    // Asks for the row's full width up to 600 pixels; beyond that the row scrolls.
    return {std::min(row_->sizeHint().width(), 600), kHeight};
}

void VScrollableTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The inset of 1 leaves the strip's border, painted by this widget, uncovered.
    scroll_->setGeometry(rect().adjusted(1, 1, -1, -1));
    leftFade_->setGeometry(1, 1, kFadeWidth, height() - 2);
    rightFade_->setGeometry(width() - 1 - kFadeWidth, 1, kFadeWidth, height() - 2);
    // Keeps both fades above the scroll area, which would otherwise cover them if it were higher
    // in the stacking order.
    leftFade_->raise();
    rightFade_->raise();
}

void VScrollableTab::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel places the 1-pixel border on pixel centres, and the 2 extra pixels at the
    // bottom leave room for the shadow's drop.
    const QRectF strip = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -2.5);
    paintSoftShadow(painter, strip, kStripRadius, withOpacity(theme.colors.shadow, 0.05), 8, {0, 2});
    painter.setPen(QPen(withOpacity(theme.colors.outline, 0.1), 1));
    painter.setBrush(withOpacity(theme.colors.surface, 0.8));
    painter.drawRoundedRect(strip, kStripRadius, kStripRadius);
}

} // namespace velmora
