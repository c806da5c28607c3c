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

// Worker side: the picture scaled to fill `pixels`, its overflow cut evenly from both sides.
QImage covering(const QImage& image, QSize pixels)
{
    const QImage scaled = image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QPoint corner((scaled.width() - pixels.width()) / 2, (scaled.height() - pixels.height()) / 2);
    return scaled.copy(QRect(corner, pixels));
}

QCoro::Task<std::optional<QImage>> coverOf(std::shared_ptr<ImageLoader> loader, QByteArray bytes, QSize pixels)
{
    const ImageSource source = ImageSource::memory(std::move(bytes));
    const std::optional<QImage> image = co_await loader->load(source);
    if (!image || image->isNull()) {
        co_return std::nullopt;
    }
    QFuture<QImage> scaling = QtConcurrent::run([image = *image, pixels] { return covering(image, pixels); });
    co_return co_await scaling;
}

} // namespace

LibraryImages::LibraryImages(std::shared_ptr<ImageLoader> loader, QObject* parent)
    : QObject(parent), loader_(std::move(loader)), kept_(int(kKeptBytes / 1024))
{
}

LibraryImages::~LibraryImages() = default;

QString LibraryImages::keyOf(const QString& record, QSize pixels) const
{
    return QStringLiteral("%1@%2x%3").arg(record).arg(pixels.width()).arg(pixels.height());
}

LibraryImages::Lookup LibraryImages::picture(const QString& record, const std::optional<QByteArray>& bytes, QSize pixels)
{
    if (!bytes || bytes->isEmpty() || pixels.isEmpty() || !loader_) {
        return {};
    }
    const QString key = keyOf(record, pixels);
    if (const QImage* kept = kept_.object(key)) {
        return {.status = Status::ready, .image = *kept};
    }
    if (unreadable_.contains(key)) {
        return {};
    }
    if (loading_.insert(key).second) {
        QCoro::connect(coverOf(loader_, *bytes, pixels), this, [this, key](std::optional<QImage> image) {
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
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.setClipPath(shape, Qt::IntersectClip);
    if (lookup.status == LibraryImages::Status::ready) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(box, lookup.image);
    } else {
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
