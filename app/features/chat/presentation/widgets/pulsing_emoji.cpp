/*
 * Draws one emoji that a looping animation scales: each new value of pulse_ asks for a repaint,
 * and paintEvent() reads the current value as its scale.
 */
#include "features/chat/presentation/widgets/pulsing_emoji.h"

#include <QPainter>

namespace velmora {

namespace {

// The colour font first, so the face is the drawn one of the emoji set, never a plain glyph.
QFont emojiFont()
{
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(64);
    return font;
}

} // namespace

PulsingEmoji::PulsingEmoji(QString emoji, QWidget* parent) : QWidget(parent), emoji_(std::move(emoji))
{
    setFixedSize(kSide, kSide);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Equal start and end values let the endless loop join without a jump; the peak of 1.04 comes
    // 800 ms into the 1600.
    pulse_.setStartValue(0.94);
    pulse_.setKeyValueAt(0.5, 1.04);
    pulse_.setEndValue(0.94);
    pulse_.setDuration(kPulseMs);
    pulse_.setLoopCount(-1);
    pulse_.setEasingCurve(QEasingCurve::InOutSine);
    connect(&pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    pulse_.start();
}

void PulsingEmoji::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(emojiFont());
    // The origin moves to the centre before scaling, so the emoji grows evenly to all sides and
    // not away from the top left corner.
    painter.translate(rect().center());
    const qreal scale = pulse_.currentValue().toReal();
    painter.scale(scale, scale);
    painter.drawText(QRectF(-kSide / 2.0, -kSide / 2.0, kSide, kSide), Qt::AlignCenter, emoji_);
}

} // namespace velmora
