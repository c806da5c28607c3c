/*
 * Draws a pill-shaped button in the colour of a plan. The slug picks the fill at each paint, while
 * the label is the button's own text, which isn't set here.
 */
#include "features/chat/presentation/widgets/chat_plan_button.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "features/chat/presentation/widgets/chat_usage_balance_card.h"

#include <QFontMetricsF>
#include <QtMath>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kFocusInset = 3;

} // namespace

// The font is set on the widget so that sizeHint() measures the one paintEvent() draws with.
// onPressed must hold a callable, as a click calls it directly.
ChatPlanButton::ChatPlanButton(std::optional<QString> slug, std::function<void()> onPressed, QWidget* parent)
    : VPressable(parent), slug_(std::move(slug))
{
    setFont(componentText().buttonLabel.font());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
}

// The slug affects the colour and not the size, so a repaint is enough.
void ChatPlanButton::setPlan(std::optional<QString> slug)
{
    slug_ = std::move(slug);
    update();
}

// The text's width is rounded up, with one kHeight of room on either side, clear of the round
// ends.
QSize ChatPlanButton::sizeHint() const
{
    return {qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 2 * kHeight, kHeight};
}

void ChatPlanButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const QRectF pill(rect());
    const qreal radius = pill.height() / 2;
    const QColor foreground = theme.components.elevatedButtonForeground;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChatUsageBalanceCard::planColor(slug_, this));
    painter.drawRoundedRect(pill, radius, radius);
    // Darkening under the pointer keeps the white label readable.
    paintStateLayer(painter, pill, radius, Qt::black, InteractionState::of(*this, keyboardFocus_));
    painter.setPen(foreground);
    painter.setFont(font());
    painter.drawText(pill, Qt::AlignCenter, text());
    if (hasFocus() && keyboardFocus_.visible()) {
        const QRectF inner = pill.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        // The radius shrinks by the same inset, keeping the ring parallel to the pill's edge: at a
        // height of 40, 20 becomes 17, half of the inner height of 34.
        paintFocusRing(painter, inner, radius - kFocusInset, foreground);
    }
}

} // namespace velmora
