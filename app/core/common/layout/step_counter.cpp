/*
 * Draws one line of text centred in a translucent rounded pill that is sized to the text.
 * setText() stores the string and asks for both a new layout and a repaint; sizeHint() measures
 * with the same font that paintEvent() draws with. Colours are resolved from the theme on each
 * paint, so none is kept here.
 */
#include "core/common/layout/step_counter.h"

#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"

#include <QFontMetricsF>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kPaddingX = 12;
constexpr qreal kPaddingY = 6;
constexpr qreal kRadius = 20;
constexpr qreal kFillOpacity = 0.3;
constexpr qreal kBorderOpacity = 0.2;
constexpr qreal kLetterSpacing = 0.2;

QFont counterFont()
{
    QFont font = textTheme().labelMedium.withWeight(600).font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, kLetterSpacing);
    return font;
}

} // namespace

StepCounter::StepCounter(ThemeColor color, QWidget* parent) : QWidget(parent), color_(std::move(color))
{
    setFont(counterFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StepCounter::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize StepCounter::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {qCeil(metrics.horizontalAdvance(text_) + 2 * kPaddingX), qCeil(metrics.height() + 2 * kPaddingY)};
}

void StepCounter::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor container = theme.colors.primaryContainer.isValid() ? theme.colors.primaryContainer : theme.colors.primary;
    painter.setBrush(withOpacity(container, kFillOpacity));
    painter.setPen(QPen(withOpacity(theme.colors.primary, kBorderOpacity), 1));
    // Half a pixel in on each side: the 1-pixel border is centred on this edge and would otherwise
    // be cut off.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius stops at half the height, where the ends are full half circles: a pill 29 high
    // gets 14.5, not 20.
    painter.drawRoundedRect(pill, std::min(kRadius, pill.height() / 2), std::min(kRadius, pill.height() / 2));
    painter.setPen(color_.resolve(theme));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace velmora
