/*
 * Draws a typing bubble whose dots are a function of one looping animation's current time. Showing
 * the widget starts the loop and hiding it stops it; each value change asks for a repaint, which
 * computes every dot's size and opacity anew.
 */
#include "features/chat/presentation/widgets/chat_typing_indicator.h"

#include "core/common/widgets/live_texts.h"
#include "core/theme/theme_controller.h"
#include "features/chat/l10n/chat_texts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velmora {
namespace {

constexpr qreal kPadding = 8;
constexpr qreal kRadius = 12;
constexpr qreal kGap = 4;
constexpr qreal kSwell = 0.6;
constexpr int kDots = 3;

} // namespace

ChatTypingIndicator::ChatTypingIndicator(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The value itself isn't read; it has to change so that valueChanged fires and triggers the
    // repaint.
    cycle_.setStartValue(0.0);
    cycle_.setEndValue(1.0);
    cycle_.setDuration(kCycleMs);
    cycle_.setLoopCount(-1);
    connect(&cycle_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    keepTranslated(this, [this](const AppLocalizations& texts) { setAccessibleName(texts.chat().chatTyping()); });
}

qreal ChatTypingIndicator::pulseOf(int index) const
{
    // Each dot swells and settles within its third of the cycle, eased in and out.
    const qreal t = qreal(cycle_.currentTime() % kCycleMs) / kCycleMs;
    // Halfway through the cycle t is 0.5, which gives 1.5, 0.5 and -0.5 for the three dots: only
    // the middle one is within its turn, and at its peak.
    const qreal local = t * kDots - index;
    if (local < 0 || local >= 1) {
        return 0;
    }
    return QEasingCurve(QEasingCurve::InOutSine).valueForProgress(std::sin(local * M_PI));
}

QSize ChatTypingIndicator::sizeHint() const
{
    // Room is kept for fully swollen dots of 6.4, giving 43.2 by 22.4, rounded up to 44 by 23.
    const qreal swelled = kDot * (1 + kSwell);
    return {qCeil(2 * kPadding + kDots * swelled + (kDots - 1) * kGap), qCeil(2 * kPadding + swelled)};
}

void ChatTypingIndicator::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bubble(rect());
    QPainterPath shape;
    shape.addRoundedRect(bubble, kRadius, kRadius);
    QPainterPath corner;
    corner.addRect(QRectF(bubble.left(), bubble.bottom() - kRadius, kRadius, kRadius));
    // Joining the square to the rounded shape fills the bubble in one pass with its lower-left
    // corner squared.
    painter.fillPath(shape.united(corner), theme.colors.surfaceContainer);

    const qreal slot = kDot * (1 + kSwell);
    // The gradient spans the widget rather than a dot, so each dot takes the colour of its place.
    QLinearGradient paint(kPadding, 0, width() - kPadding, 0);
    paint.setColorAt(0, theme.colors.primary);
    paint.setColorAt(1, theme.colors.secondary);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kDots; ++i) {
        const qreal pulse = pulseOf(i);
        const qreal side = kDot * (1 + kSwell * pulse);
        // Slots have the swollen width, so the centres stay at 11.2, 21.6 and 32 while the dots
        // grow.
        const QPointF centre(kPadding + slot / 2 + i * (slot + kGap), height() / 2.0);
        painter.setOpacity(0.5 + 0.5 * pulse);
        painter.setBrush(paint);
        painter.drawEllipse(centre, side / 2, side / 2);
    }
}

void ChatTypingIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cycle_.start();
}

void ChatTypingIndicator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // No repaints are requested while hidden, and the next show begins the cycle from its start.
    cycle_.stop();
}

} // namespace velmora
