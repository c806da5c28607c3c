// The soft shadow is drawn from a cached corner patch: it must look as the layered shadow it
// replaces does, at every size, offset and pixel ratio.

#include "core/common/widgets/soft_shadow.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace velmora {
namespace {

// The shadow as six growing translucent rounded rectangles, drawn directly.
void paintLayeredShadow(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color, qreal blur,
                        QPointF offset, qreal spread)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor layer = color;
    // Each layer gets a sixth of the alpha, but stacked layers do not simply add up: alpha 160 is
    // about 0.63, and six layers of 0.105 cover about 0.48 in the middle.
    layer.setAlphaF(color.alphaF() / 6);
    painter.setBrush(layer);
    const QRectF base = shape.translated(offset).adjusted(-spread, -spread, spread, spread);
    for (int i = 0; i < 6; ++i) {
        // Growth stops one step short of half the blur: a blur of 24 gives 0, 2, 4, 6, 8 and 10.
        // The radius grows equally, which keeps the corners concentric.
        const qreal grow = blur / 2 * i / 6;
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
}

struct ShadowCase {
    const char* name;
    QRectF shape;
    qreal radius;
    QColor color;
    qreal blur;
    QPointF offset;
    qreal spread;
    qreal ratio;
};

// The image is sized in device pixels, 840 by 1800 at ratio 2, while the painter still works in
// logical ones, so a case's coordinates mean the same at any ratio.
QImage canvas(qreal ratio)
{
    QImage image(QSize(420, 900) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Returns the largest gap in any channel, from 0 to 255. Both images must have the same size and
// 32 bits per pixel, as canvas() makes them.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(left[x]) - qRed(right[x])),
                                std::abs(qGreen(left[x]) - qGreen(right[x])), std::abs(qBlue(left[x]) - qBlue(right[x])),
                                std::abs(qAlpha(left[x]) - qAlpha(right[x]))});
        }
    }
    return largest;
}

TEST(SoftShadow, LooksAsTheLayeredShadowAtEverySizeOffsetAndRatio)
{
    const QColor shadow(0, 0, 0, 160);
    const ShadowCase cases[] = {
        {"a navigation rail", QRectF(4, 4, 56, 832), 16, shadow, 8, QPointF(0, 2), 0, 1},
        {"a card with spread", QRectF(40, 60, 300, 120), 12, QColor(20, 40, 200, 200), 24, QPointF(0, 4), 2, 1},
        {"off the pixel grid", QRectF(30.5, 40.25, 200.5, 90.75), 10, shadow, 12, QPointF(1.5, 2.5), 0, 1},
        {"on a doubled screen", QRectF(20, 20, 240, 160), 16, shadow, 16, QPointF(0, 2), 0, 2},
        {"too small for its corners", QRectF(100, 100, 20, 20), 10, shadow, 8, QPointF(0, 2), 0, 1},
        {"a pill", QRectF(50, 300, 120, 32), 16, shadow, 6, QPointF(0, 1), 0, 1},
    };
    for (const ShadowCase& c : cases) {
        QImage expected = canvas(c.ratio);
        QImage drawn = canvas(c.ratio);
        {
            // The inner scope ends the painter before the image is read.
            QPainter painter(&expected);
            paintLayeredShadow(painter, c.shape, c.radius, c.color, c.blur, c.offset, c.spread);
        }
        for (int time = 0; time < 2; ++time) { // drawn once from a new patch, once from the cached one
            // Shadows are translucent, so a second pass over the first would come out darker.
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            paintSoftShadow(painter, c.shape, c.radius, c.color, c.blur, c.offset, c.spread);
        }
        // Up to 6 levels of 255 are allowed, since a patch need not match direct drawing to the
        // bit.
        EXPECT_LE(largestDifference(expected, drawn), 6) << c.name;
    }
}

TEST(SoftShadow, AClearColourDrawsNothing)
{
    QImage drawn = canvas(1);
    QPainter painter(&drawn);
    paintSoftShadow(painter, QRectF(10, 10, 100, 100), 8, QColor(0, 0, 0, 0), 16, QPointF(0, 2));
    // The painter is still in scope, so it is ended by hand before the comparison, which is exact
    // here.
    painter.end();
    QImage blank = canvas(1);
    EXPECT_EQ(drawn, blank);
}

} // namespace
} // namespace velmora
