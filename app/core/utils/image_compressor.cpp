/*
 * Checks picture files and shrinks them into temporary JPEGs. The public operations hand their
 * work to a shared wrapper that runs it on the thread pool and turns an exception into a log line
 * and a fallback value, so the helpers below are free to throw. Compression decodes the source
 * within the wanted bounds, creates a new file, encodes into it and measures the result on disk.
 * The size loop repeats that with lower settings until the file fits, and the profile path makes
 * one attempt of its own before entering the loop.
 */
#include "core/utils/image_compressor.h"

#include "core/error/exceptions.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcImages, "velmora.images")

constexpr int kProfileQuality = 85;
constexpr int kProfileBounds = 800;
// Floors of the size loop: no pass is tried below either of them.
constexpr int kLowestQuality = 20;
constexpr int kSmallestWidth = 200;
// Checking that a picture decodes does not need it at full size: JPEG decodes straight to this.
constexpr int kProbeBounds = 256;
// Names tried before giving up on the temporary folder, each a millisecond on from the last.
constexpr int kNameAttempts = 1000;

void debug(const QString& line)
{
    // Without noquote, Qt would put the text in quotes and escape some of its characters.
    qCDebug(lcImages).noquote() << line;
}

QString sizeText(qint64 bytes)
{
    return ImageCompressionHelper::formatFileSize(bytes);
}

qint64 millisecondsNow()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// A size already inside the bounds is returned as it is, so nothing is enlarged. 4000x3000 into
// 800x800 gives 800x600. Very thin pictures would round to an empty side, as 4000x1 gives 800x0,
// so each side is raised to at least 1.
QSize fittedInto(QSize size, int maxWidth, int maxHeight)
{
    if (size.width() <= maxWidth && size.height() <= maxHeight) {
        return size;
    }
    return size.scaled(QSize(maxWidth, maxHeight), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// Decodes the first frame, already scaled into the bounds (JPEG scales while decoding, so large
// photos never exist at full size in memory), turned upright and flattened onto white for JPEG.
QImage decodeWithin(const QString& path, int maxWidth, int maxHeight)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!size.isValid()) {
        throw std::runtime_error(reader.errorString().toStdString());
    }
    // The flag is set for quarter turns either way. The reader scales before it turns, so the
    // bounds are applied to the upright shape and the result is swapped back: 4000x3000 stored,
    // turned, into 800x400 is 300x400 upright and is requested as 400x300.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize target = turned ? fittedInto(size.transposed(), maxWidth, maxHeight).transposed()
                                : fittedInto(size, maxWidth, maxHeight);
    if (target != size) {
        reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw std::runtime_error(reader.errorString().toStdString());
    }
    if (!image.hasAlphaChannel()) {
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is returned.
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

// Called before any decoding: with no encoder each pass of the size loop would decode the picture
// only to fail at writing. The exception makes the caller's fallback, the given path, the result.
void requireJpegEncoder()
{
    if (!QImageWriter::supportedImageFormats().contains("jpeg")) {
        throw std::runtime_error("no JPEG encoder is available");
    }
}

// A new file in the temporary folder for one result, created here and for the owner only. The
// folder may be shared with other users: a file or link already under the name is never written
// through (its owner could read the picture, or have it overwrite another file), and two results of
// the same millisecond never share a file. A taken name moves on to the next millisecond.
std::unique_ptr<QFile> createTemporaryFile(const std::function<QString(qint64 millis)>& nameAt)
{
    const QDir folder(QDir::tempPath());
    qint64 millis = millisecondsNow();
    QString error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt, ++millis) {
        auto file = std::make_unique<QFile>(folder.filePath(nameAt(millis)));
        // NewOnly makes opening fail when the name exists, in one step with the creation, so no
        // separate existence check can go stale.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
            return file;
        }
        // Kept here because the file object, and its error with it, is gone by the next attempt.
        error = file->errorString();
    }
    throw std::runtime_error(("cannot create a file in the temporary folder: " + error).toStdString());
}

// One JPEG of the picture at this quality within these bounds; none when nothing was written.
std::optional<QString> compressTo(const QString& source, const std::function<QString(qint64 millis)>& nameAt,
                                  int quality, int maxWidth, int maxHeight)
{
    // Decoding comes before the file is created, so a picture that cannot be read throws without
    // leaving an empty file behind.
    const QImage image = decodeWithin(source, maxWidth, maxHeight);
    const std::unique_ptr<QFile> target = createTemporaryFile(nameAt);
    QImageWriter writer(target.get(), "jpeg");
    writer.setQuality(quality);
    // Spends extra encoding time on a smaller file at the same quality.
    writer.setOptimizedWrite(true);
    if (!writer.write(image)) {
        debug(QStringLiteral("JPEG encoding failed: ") + writer.errorString());
        // Removes the partly written file, since the caller gets no name by which to delete it.
        target->remove();
        return std::nullopt;
    }
    // Closing flushes what is still buffered, so the size the callers read from disk is the full
    // one.
    target->close();
    return target->fileName();
}

QString percentText(double percent)
{
    return QString::number(percent, 'f', 1) + u'%';
}

// From 2,000,000 to 500,000 bytes is 75.0. The value is negative when the result grew, and 0 for
// an empty original, which avoids dividing by zero.
double reductionPercent(qint64 originalSize, qint64 compressedSize)
{
    return originalSize > 0 ? double(originalSize - compressedSize) / double(originalSize) * 100.0 : 0.0;
}

// The size returned is the one stored in the file, before any turn named in its metadata, and not
// the reduced size used for the test decode.
std::optional<QSizeF> readDimensions(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid()) {
        return std::nullopt;
    }
    // The size comes from the header; the frame must still decode for the file to be a picture.
    reader.setScaledSize(fittedInto(size, kProbeBounds, kProbeBounds));
    if (reader.read().isNull()) {
        return std::nullopt;
    }
    return QSizeF(size);
}

// Expects a path already in lower case, because the comparison is case-sensitive.
bool hasPictureExtension(const QString& lowerPath)
{
    static const QStringList extensions{QStringLiteral(".jpg"),  QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                        QStringLiteral(".webp"), QStringLiteral(".bmp"),  QStringLiteral(".gif")};
    return std::any_of(extensions.cbegin(), extensions.cend(),
                       [&](const QString& extension) { return lowerPath.endsWith(extension); });
}

// The checks run from cheap to costly, and the picture is decoded only after its existence, size
// and extension have passed. A file of exactly the maximum size is accepted.
bool validate(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        debug(QStringLiteral("❌ File does not exist"));
        return false;
    }
    const qint64 size = file.size();
    if (size > ImageCompressionHelper::kMaxImageFileSize) {
        debug(QStringLiteral("❌ File too large: ") + sizeText(size));
        return false;
    }
    if (size == 0) {
        debug(QStringLiteral("❌ File is empty"));
        return false;
    }
    const QString lowerPath = path.toLower();
    if (!hasPictureExtension(lowerPath)) {
        debug(QStringLiteral("❌ Unsupported file format: ") + lowerPath);
        return false;
    }
    const std::optional<QSizeF> dimensions = readDimensions(path);
    if (!dimensions) {
        debug(QStringLiteral("❌ Invalid image file - cannot read dimensions"));
        return false;
    }
    debug(QStringLiteral("✅ Image validation passed: %1x%2, %3")
              .arg(QString::number(dimensions->width(), 'f', 1), QString::number(dimensions->height(), 'f', 1),
                   sizeText(size)));
    return true;
}

// Each pass encodes again from the source at `path`, not from the previous attempt, so JPEG losses
// do not build up from pass to pass. With the default target the qualities run 85, 70, 55, 40 at
// width 2000, then 70, 55, 40 at 1600, 1280 and so on, down to 214; the next width, 171, ends the
// loop.
QString sizeLoop(const QString& path, CompressionTarget target)
{
    const qint64 originalSize = QFileInfo(path).size();
    debug(QStringLiteral("🔍 Original image size: ") + sizeText(originalSize));
    // A file that fits is returned untouched, whatever its format and even if its sides exceed the
    // bounds.
    if (originalSize <= target.sizeLimit) {
        debug(QStringLiteral("✅ Image already under size limit"));
        return path;
    }
    requireJpegEncoder();
    int quality = target.quality;
    int width = target.maxWidth;
    int height = target.maxHeight;
    std::optional<QString> lastAttempt;
    while (true) {
        // Tested before the removal below, so the attempt returned here still exists on disk. The
        // steps further down never take quality under 36, so the quality floor matters only for a
        // starting value below it; then no attempt is made and the given path comes back.
        if (quality < kLowestQuality || width < kSmallestWidth) {
            debug(QStringLiteral("⚠️ Could not compress to target size, returning best attempt"));
            return lastAttempt.value_or(path);
        }
        if (lastAttempt) {
            // At most one attempt stays on disk. It has to go before the next call overwrites its
            // name.
            QFile::remove(*lastAttempt);
        }
        const auto name = [quality](qint64 millis) {
            return QStringLiteral("compressed_%1_q%2.jpg").arg(millis).arg(quality);
        };
        lastAttempt = compressTo(path, name, quality, width, height);
        // A failed encoding is not final: the loop goes on with the next lower settings.
        if (lastAttempt) {
            const qint64 size = QFileInfo(*lastAttempt).size();
            debug(QStringLiteral("🔄 Quality: %1%, Size: %2").arg(quality).arg(sizeText(size)));
            if (size <= target.sizeLimit) {
                debug(QStringLiteral("✅ Compression successful!"));
                debug(QStringLiteral("📉 Size reduction: ") + percentText(reductionPercent(originalSize, size)));
                debug(QStringLiteral("📁 Final size: ") + sizeText(size));
                return *lastAttempt;
            }
        }
        // Quality is lowered first. Once it is 50 or less, both bounds shrink by a fifth and
        // quality starts again at 70, as a smaller picture at fair quality is tried before a
        // coarser one.
        if (quality > 50) {
            quality -= 15;
        } else {
            width = int(std::lround(width * 0.8));
            height = int(std::lround(height * 0.8));
            quality = 70;
        }
    }
}

QString compressProfile(const QString& path, qint64 sizeLimit)
{
    requireJpegEncoder();
    const auto name = [](qint64 millis) { return QStringLiteral("profile_%1.jpg").arg(millis); };
    const std::optional<QString> compressed = compressTo(path, name, kProfileQuality, kProfileBounds, kProfileBounds);
    // Nothing was encoded, so the caller keeps the picture it gave.
    if (!compressed) {
        return path;
    }
    const qint64 size = QFileInfo(*compressed).size();
    if (size > sizeLimit) {
        // The loop's source is the first JPEG, not the original picture. That file is over the
        // limit, so the loop does not return at its early size check, and it is the result if no
        // further attempt can be encoded. Widths tried are 400, 320, 256 and 205; 164 is below the
        // floor.
        return sizeLoop(*compressed, CompressionTarget{.quality = 60, .maxWidth = 400, .maxHeight = 400,
                                                       .sizeLimit = sizeLimit});
    }
    debug(QStringLiteral("✅ Profile image optimized: ") + sizeText(size));
    return *compressed;
}

// Runs the work on the thread pool; an error becomes its log line and the fallback value.
// (The future and the value are named locals: g++ 12 mishandles temporaries inside co_await.)
template <class T, class Work>
QCoro::Task<T> offThread(Work work, QString errorPrefix, T fallback)
{
    // The lambda owns copies of all it uses, so the worker thread does not depend on the caller's
    // variables. It catches everything itself, so no exception from the work reaches the awaiting
    // coroutine.
    QFuture<T> future = QtConcurrent::run([work = std::move(work), errorPrefix, fallback]() -> T {
        try {
            return work();
        } catch (...) {
            debug(errorPrefix + errorText(std::current_exception()));
            return fallback;
        }
    });
    T value = co_await future;
    co_return value;
}

} // namespace

QCoro::Task<bool> ImageCompressionHelper::validateImageFile(QString path)
{
    // False serves both as the answer for a refused file and as the fallback after an error.
    return offThread<bool>([path] { return validate(path); }, QStringLiteral("❌ Error validating image file: "),
                           false);
}

QCoro::Task<std::optional<QSizeF>> ImageCompressionHelper::getImageDimensions(QString path)
{
    return offThread<std::optional<QSizeF>>(
        [path]() -> std::optional<QSizeF> {
            // A missing result becomes an exception here, so that the wrapper logs a line and
            // gives back none.
            if (std::optional<QSizeF> dimensions = readDimensions(path)) {
                return dimensions;
            }
            throw std::runtime_error(QImageReader(path).errorString().toStdString());
        },
        QStringLiteral("❌ Error getting image dimensions: "), std::nullopt);
}

QCoro::Task<QString> ImageCompressionHelper::compressImageToSizeLimit(QString path, CompressionTarget target)
{
    // The path is passed twice: once for the work and once as the fallback, so after an error the
    // caller still holds a usable name, that of its own file.
    return offThread<QString>([path, target] { return sizeLoop(path, target); },
                              QStringLiteral("❌ Error compressing image: "), path);
}

QCoro::Task<QString> ImageCompressionHelper::compressProfileImage(QString path, qint64 sizeLimit)
{
    return offThread<QString>([path, sizeLimit] { return compressProfile(path, sizeLimit); },
                              QStringLiteral("❌ Error compressing profile image: "), path);
}

// The reduction is negative when the second size is larger. The entry reductionFormatted holds the
// percentage text, not a byte count.
Json ImageCompressionHelper::getCompressionStats(qint64 originalSize, qint64 compressedSize)
{
    const double percent = reductionPercent(originalSize, compressedSize);
    return Json{
        {"originalSize", originalSize},
        {"compressedSize", compressedSize},
        {"reductionBytes", originalSize - compressedSize},
        {"reductionPercent", percent},
        {"originalSizeFormatted", formatFileSize(originalSize)},
        {"compressedSizeFormatted", formatFileSize(compressedSize)},
        {"reductionFormatted", percentText(percent)},
    };
}

// Units are steps of 1024, so 1536 gives "1.5 KB". The unit is chosen before rounding: 1,048,575
// bytes is still under a megabyte and reads "1024.0 KB".
QString ImageCompressionHelper::formatFileSize(qint64 bytes)
{
    if (bytes < 1024) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes >= 1024 * 1024) {
        // The cast to double keeps the fraction that integer division would drop.
        return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
    }
    return QString::number(double(bytes) / 1024, 'f', 1) + QStringLiteral(" KB");
}

} // namespace velmora
