/*
 * Computes WCAG contrast from relative luminance. contrastRatio() ignores alpha, so a translucent
 * colour has to go through over() first.
 */
#include "core/theme/contrast.h"

#include <QFont>
#include <QtMath>

namespace velmora {

namespace {

constexpr qreal kNormalText = 4.5;
constexpr qreal kLargeText = 3.0;
constexpr qreal kLargeSize = 24;
constexpr qreal kLargeBoldSize = 18.66;

// Undoes the sRGB encoding, because luminance is a weighted sum of linear light.
qreal linear(qreal channel)
{
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

qreal luminance(const QColor& color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

} // namespace

qreal contrastRatio(const QColor& a, const QColor& b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    // Ordering by luminance makes the arguments interchangeable; black and white give 1.05 / 0.05
    // = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

qreal requiredContrast(qreal pixelSize, int weight)
{
    // At 20 px, weight 700 needs 3 but weight 600 needs 4.5.
    const bool large = pixelSize >= kLargeSize || (pixelSize >= kLargeBoldSize && weight >= QFont::Bold);
    return large ? kLargeText : kNormalText;
}

QColor over(const QColor& color, const QColor& background)
{
    const qreal a = color.alphaF();
    return QColor::fromRgbF(float(color.redF() * a + background.redF() * (1 - a)),
                            float(color.greenF() * a + background.greenF() * (1 - a)),
                            float(color.blueF() * a + background.blueF() * (1 - a)));
}

} // namespace velmora
