#include "features/library/presentation/widgets/library_images.h"

#include "core/services/images/image_loader.h"
#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>

namespace velmora {

namespace {

constexpr qreal kPlaceholderOpacity = 0.2;
constexpr qreal kPlaceholderIcon = 40;

// Worker side: the picture with its corners cut round, so it is drawn without a clip.
QImage rounded(const QImage& image, qreal radius)
{
    QImage shaped(image.size(), QImage::Format_ARGB32_Premultiplied);
    shaped.fill(Qt::transparent);
    QPainter painter(&shaped);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(image));
    painter.drawRoundedRect(QRectF(shaped.rect()), radius, radius);
    painter.end();
    return shaped;
}

QCoro::Task<std::optional<QImage>> coverOf(std::shared_ptr<ImageLoader> loader, QByteArray bytes, QString record,
                                           QSize pixels, qreal radius)
{
    // Known by its record, not by hashing its bytes on the UI thread; decoded straight to the box's
    // size, never whole: a 1920-pixel picture shown at 140 × 100.
    const ImageSource source = ImageSource::memory(std::move(bytes), std::move(record)).coveringSize(pixels);
    const std::optional<QImage> image = co_await loader->load(source);
    if (!image || image->isNull()) {
        co_return std::nullopt;
    }
    if (radius <= 0) {
        co_return image;
    }
    QFuture<QImage> rounding = QtConcurrent::run([image = *image, radius] { return rounded(image, radius); });
    co_return co_await rounding;
}

} // namespace

LibraryImages::LibraryImages(std::shared_ptr<ImageLoader> loader, QObject* parent)
    : QObject(parent), loader_(std::move(loader)), kept_(int(kKeptBytes / 1024))
{
}

LibraryImages::~LibraryImages() = default;

QString LibraryImages::keyOf(const QString& record, QSize pixels, qreal radius) const
{
    return QStringLiteral("%1@%2x%3r%4").arg(record).arg(pixels.width()).arg(pixels.height()).arg(radius);
}

LibraryImages::Lookup LibraryImages::picture(const QString& record, const std::optional<QByteArray>& bytes, QSize pixels,
                                             qreal radius)
{
    if (!bytes || bytes->isEmpty() || pixels.isEmpty() || !loader_) {
        return {};
    }
    const QString key = keyOf(record, pixels, radius);
    if (const QImage* kept = kept_.object(key)) {
        return {.status = Status::ready, .image = *kept};
    }
    if (unreadable_.contains(key)) {
        return {};
    }
    if (loading_.insert(key).second) {
        QCoro::connect(coverOf(loader_, *bytes, record, pixels, radius), this, [this, key](std::optional<QImage> image) {
            loading_.erase(key);
            if (image) {
                // The cache counts in kilobytes, so a large picture does not overflow its cost.
                kept_.insert(key, new QImage(*image), std::max<qint64>(1, image->sizeInBytes() / 1024));
            } else {
                unreadable_.insert(key);
            }
            emit ready();
        });
    }
    return {.status = Status::loading, .image = {}};
}

void paintLibraryImage(QPainter& painter, const QRectF& box, qreal radius, const LibraryImages::Lookup& lookup,
                       const AppTheme& theme)
{
    painter.save();
    if (lookup.status == LibraryImages::Status::ready) {
        // Already rounded and of the box's size in device pixels: blended pixel for pixel, without a
        // clip or smoothing, which would make the painter fill it span by span on other threads.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        QImage image = lookup.image;
        image.setDevicePixelRatio(box.width() > 0 ? image.width() / box.width() : 1);
        painter.drawImage(box.topLeft(), image);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        painter.setClipPath(shape, Qt::IntersectClip);
        painter.fillRect(box, withOpacity(theme.colors.surfaceContainer, kPlaceholderOpacity));
        if (lookup.status == LibraryImages::Status::absent) {
            const QRectF glyph(box.center() - QPointF(kPlaceholderIcon / 2, kPlaceholderIcon / 2),
                               QSizeF(kPlaceholderIcon, kPlaceholderIcon));
            icon(QStringLiteral("image"), kPlaceholderIcon, theme.colors.onSurfaceVariant)
                .paint(&painter, glyph.toAlignedRect());
        }
    }
    painter.restore();
}

} // namespace velmora
