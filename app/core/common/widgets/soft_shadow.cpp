#include "core/common/widgets/soft_shadow.h"

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace velmora {

namespace {

// Rounded layers, each a little wider, whose alphas add up to the colour's under the shape.
constexpr int kLayers = 6;

void paintLayers(QPainter& painter, const QRectF& base, qreal radius, const QColor& color, qreal blur)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor layer = color;
    layer.setAlphaF(color.alphaF() / kLayers);
    painter.setBrush(layer);
    for (int i = 0; i < kLayers; ++i) {
        const qreal grow = blur / 2 * i / kLayers;
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
    painter.restore();
}

// The shadow of a shape just large enough to hold its four corners, cut into nine pieces when
// drawn: its corners are the shadow's corners, its middle row and column stretch along the edges.
// Filling large antialiased shapes six times on every repaint took tens of milliseconds. The patch
// holds the shape's position within a pixel, so every cut falls on whole pixels and only the
// uniform middle is stretched.
struct Patch {
    QImage image;
    int outside = 0; // whole pixels of shadow around the shape's pixels
    int corner = 0;  // the side of each corner piece
};

// Within a pixel, in 64ths: enough for antialiasing, and a bounded number of patches.
qreal phase(qreal coordinate)
{
    return std::round((coordinate - std::floor(coordinate)) * 64) / 64;
}

const Patch& patchFor(qreal radius, const QColor& color, qreal blur, qreal ratio, const QRectF& base)
{
    static QMutex guard;
    static QCache<QString, Patch> patches(64);
    const qreal left = phase(base.left());
    const qreal top = phase(base.top());
    const qreal right = phase(base.right());
    const qreal bottom = phase(base.bottom());
    const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                            .arg(radius)
                            .arg(color.rgba())
                            .arg(blur)
                            .arg(ratio)
                            .arg(left)
                            .arg(top)
                            .arg(right)
                            .arg(bottom);
    const QMutexLocker lock(&guard);
    if (const Patch* found = patches.object(key)) {
        return *found;
    }
    auto* patch = new Patch;
    patch->outside = int(std::ceil(blur / 2)) + 1;
    patch->corner = patch->outside + int(std::ceil(radius)) + 2;
    const int side = 2 * patch->corner + 1;
    patch->image = QImage(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    patch->image.setDevicePixelRatio(ratio);
    patch->image.fill(Qt::transparent);
    QPainter painter(&patch->image);
    const qreal far = side - patch->outside - 1;
    paintLayers(painter, QRectF(QPointF(patch->outside + left, patch->outside + top), QPointF(far + right, far + bottom)),
                radius, color, blur);
    painter.end();
    patches.insert(key, patch);
    return *patches.object(key);
}

} // namespace

void paintSoftShadow(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color, qreal blur,
                     QPointF offset, qreal spread)
{
    if (color.alpha() == 0) {
        return;
    }
    const QRectF base = shape.translated(offset).adjusted(-spread, -spread, spread, spread);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const Patch& patch = patchFor(radius, color, blur, ratio, base);
    // The whole pixels the shadow covers.
    const qreal x0 = std::floor(base.left()) - patch.outside;
    const qreal y0 = std::floor(base.top()) - patch.outside;
    const qreal x1 = std::floor(base.right()) + 1 + patch.outside;
    const qreal y1 = std::floor(base.bottom()) + 1 + patch.outside;
    const qreal c = patch.corner;
    if (x1 - x0 < 2 * c + 1 || y1 - y0 < 2 * c + 1) {
        paintLayers(painter, base, radius, color, blur);
        return;
    }
    const qreal side = 2 * c + 1;
    const qreal sourceCuts[] = {0, c, c + 1, side};
    const qreal targetX[] = {x0, x0 + c, x1 - c, x1};
    const qreal targetY[] = {y0, y0 + c, y1 - c, y1};
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF target(QPointF(targetX[column], targetY[row]), QPointF(targetX[column + 1], targetY[row + 1]));
            const QRectF source(QPointF(sourceCuts[column], sourceCuts[row]) * ratio,
                                QPointF(sourceCuts[column + 1], sourceCuts[row + 1]) * ratio);
            painter.drawImage(target, patch.image, source);
        }
    }
    painter.restore();
}

} // namespace velmora
