/*
 * Paints a tab bar by hand in the theme's colours while QTabBar keeps the selection, the keys and
 * the clicks. Size hints are summed from the labels in one shared font, which must be the font
 * that painting uses or the room asked for would not fit the labels. Hover events set the index of
 * the hovered tab, and painting reads it together with the current index.
 */
#include "core/common/widgets/v_tab_bar.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QFontMetrics>
#include <QHoverEvent>
#include <QPainter>

namespace velmora {

namespace {

QFont labelFont()
{
    return textTheme().bodyMedium.withWeight(600).font();
}

} // namespace

VTabBar::VTabBar(QWidget* parent) : QTabBar(parent)
{
    setExpanding(true);
    setDrawBase(false);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(false);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setFont(labelFont());
}

QSize VTabBar::tabSizeHint(int index) const
{
    // A label 50 wide asks for 50 plus the large space on both sides.
    const int label = QFontMetrics(labelFont()).horizontalAdvance(tabText(index));
    return {label + 2 * int(tokens::spaceLg), kHeight};
}

QSize VTabBar::minimumTabSizeHint(int index) const
{
    // A narrow bar cuts its labels rather than growing past the window.
    return {std::min(tabSizeHint(index).width(), 3 * int(tokens::spaceXxxl)), kHeight};
}

QSize VTabBar::sizeHint() const
{
    int width = 0;
    for (int index = 0; index < count(); ++index) {
        width += tabSizeHint(index).width();
    }
    return {width, kHeight};
}

QSize VTabBar::minimumSizeHint() const
{
    int width = 0;
    for (int index = 0; index < count(); ++index) {
        width += minimumTabSizeHint(index).width();
    }
    return {width, kHeight};
}

void VTabBar::showEvent(QShowEvent* event)
{
    QTabBar::showEvent(event);
    // Labels set while the bar was hidden do not reach the layouts around it (the bar tells them only
    // while shown), which would keep the width of the labels it had before.
    updateGeometry();
}

bool VTabBar::event(QEvent* event)
{
    if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        // A leave event counts as no tab, and tabAt() gives -1 as well when the pointer is over
        // none, so both end the highlight.
        const int hovered =
            event->type() == QEvent::HoverLeave ? -1 : tabAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        // Repaints only when the pointer crosses into another tab, not on each move within one.
        if (hovered != hoveredTab_) {
            hoveredTab_ = hovered;
            update();
        }
    }
    return QTabBar::event(event);
}

void VTabBar::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(labelFont());
    // Drawn before the tabs, so the selected tab's underline covers it.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), theme.colors.outlineVariant);
    for (int index = 0; index < count(); ++index) {
        const QRect tab = tabRect(index);
        const bool selected = index == currentIndex();
        const QColor content = selected ? theme.colors.primary : theme.colors.onSurface;
        const InteractionState state{.hovered = index == hoveredTab_, .pressed = false, .focused = false};
        paintStateLayer(painter, QRectF(tab), 0, content, state, tokens::rowStates);
        // Keeps the label clear of the underline: in a tab 48 high it is centred in the upper 45.
        const QRect label = tab.adjusted(int(tokens::spaceSm), 0, -int(tokens::spaceSm), -int(kUnderline));
        painter.setPen(content);
        painter.drawText(label, Qt::AlignCenter, QFontMetrics(labelFont()).elidedText(tabText(index), Qt::ElideRight, label.width()));
        if (selected) {
            // QRect's bottom is the last row inside it, hence the one added: a tab 48 high at the
            // top has bottom 47, and the underline runs from 45 to 48.
            painter.fillRect(QRectF(tab.left(), tab.bottom() + 1 - kUnderline, tab.width(), kUnderline), theme.colors.primary);
            if (hasFocus() && keyboardFocus_.visible()) {
                paintFocusRing(painter, QRectF(tab).adjusted(2, 2, -2, -kUnderline - 2), tokens::radiusSmall,
                               theme.components.focusRing);
            }
        }
    }
}

} // namespace velmora
