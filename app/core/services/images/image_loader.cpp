/*
 * Loads pictures from bytes in memory, local files or web addresses, and holds the decoded ones in
 * a memory cache limited by size. load asks that cache first and leaves reading and decoding to
 * worker threads; for an address it tries the disk copy before it downloads. The workers receive
 * copies of what they need and never touch the loader. After a wait, load checks alive_ before it
 * uses members again.
 */
#include "core/services/images/image_loader.h"

#include "core/services/research/research_service.h"
#include "core/utils/image_decoding.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace velmora {

Q_LOGGING_CATEGORY(lcImages, "velmora.images")

namespace {

// The execute bit is what lets the owner open files inside the folder on Unix systems.
constexpr auto kOwnerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Qt restarts this count whenever bytes move, so it ends a stalled transfer and does not limit a
// slow one.
constexpr int kTransferTimeoutMs = 30'000;

QString defaultCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images"));
}

// Worker side of a disk read: the picture, or none (a copy that is no longer a picture is removed).
std::optional<QImage> readCopy(const QString& path, int maxSide)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // Closed before the possible removal below, since Windows does not delete a file that is still
    // open this way.
    file.close();
    std::optional<QImage> image = decodeImage(bytes, maxSide);
    if (!image) {
        // Left in place, the bad copy would be read in vain on each load; once it is gone, load
        // goes on to download the picture again.
        QFile::remove(path);
    }
    return image;
}

bool ownerOnlyFolder(const QString& folder)
{
    // Permissions are set on every call, so a folder that already existed with wider access is
    // narrowed too.
    return QDir().mkpath(folder) && QFile::setPermissions(folder, kOwnerOnlyFolder);
}

// Worker side of a download's end: the decoded picture, its bytes written to the disk cache.
std::optional<QImage> decodeAndKeep(const QByteArray& bytes, const QString& folder, const QString& name, int maxSide)
{
    std::optional<QImage> image = decodeImage(bytes, maxSide);
    // Bytes that do not decode are never written. A folder that cannot be prepared costs only the
    // disk copy, and the caller still gets the picture.
    if (!image || !ownerOnlyFolder(folder)) {
        return image;
    }
    QSaveFile copy(QDir(folder).filePath(name));
    // The permissions come before the bytes, so the content is not open to other users while it is
    // being written. The copy takes its final name only at commit, so readCopy never meets half a
    // picture.
    if (copy.open(QIODevice::WriteOnly) && copy.setPermissions(kOwnerOnlyFile) && copy.write(bytes) == bytes.size()) {
        copy.commit();
    } else {
        copy.cancelWriting();
        qCDebug(lcImages) << "[ImageLoader] a picture could not be kept on disk";
    }
    return image;
}

} // namespace

ImageLoader::ImageLoader(Dependencies dependencies) : dependencies_(std::move(dependencies))
{
    if (dependencies_.cacheFolder.isEmpty()) {
        dependencies_.cacheFolder = defaultCacheFolder();
    }
    // Costs in this cache are bytes, as remember passes them, so the limit has to be in bytes too.
    memory_.setMaxCost(dependencies_.memoryBytes);
}

ImageLoader::~ImageLoader() = default;

std::optional<QImage> ImageLoader::cached(const ImageSource& source)
{
    if (const QImage* image = memory_.object(source.identity())) {
        // Returned as a copy, because the cache may delete its own object at the next insert or
        // clear. The copy shares the pixels, so it is cheap.
        return *image;
    }
    return std::nullopt;
}

// Copies on disk stay, so a web picture dropped here can come back without a download.
void ImageLoader::clearMemory()
{
    memory_.clear();
}

void ImageLoader::remember(const QString& identity, const QImage& image)
{
    // The cache owns the new QImage. Its cost is the decoded size: 1000 by 800 pixels at 4 bytes
    // each count as 3,200,000, however small the encoded file was. A picture that costs more than
    // the whole limit is deleted at once and not held. The floor of 1 keeps any entry from being
    // free.
    memory_.insert(identity, new QImage(image), std::max<qint64>(1, image.sizeInBytes()));
}

QCoro::Task<std::optional<QImage>> ImageLoader::load(ImageSource source, Progress progress)
{
    // Hashed once: a memory picture's identity reads all its bytes.
    const QString identity = source.identity();
    if (const QImage* held = memory_.object(identity)) {
        co_return *held;
    }
    // Copied out now, so that neither the workers nor the code after a wait has to read
    // dependencies_ for it.
    const int maxSide = dependencies_.maxSide;
    // The loader may go while a step waits; nothing of it is touched then.
    const std::weak_ptr<const bool> alive = alive_;
    std::optional<QImage> image;
    if (source.kind == ImageSource::Kind::memory) {
        QFuture<std::optional<QImage>> decoding =
            QtConcurrent::run([bytes = source.bytes, covering = source.covering, maxSide] {
                return decodeImage(bytes, covering, maxSide);
            });
        image = co_await decoding;
    } else if (source.kind == ImageSource::Kind::file) {
        QFuture<std::optional<QImage>> reading = QtConcurrent::run([path = source.location, covering = source.covering, maxSide] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? decodeImage(file.readAll(), covering, maxSide) : std::nullopt;
        });
        image = co_await reading;
    } else {
        const QString folder = dependencies_.cacheFolder;
        // The identity doubles as the file name in the cache folder, so it must not contain a path
        // separator.
        QFuture<std::optional<QImage>> reading = QtConcurrent::run(
            [path = QDir(folder).filePath(identity), maxSide] { return readCopy(path, maxSide); });
        image = co_await reading;
        // download is a member and reads dependencies_, so it may start only while the loader
        // still exists.
        if (!image && !alive.expired()) {
            const std::optional<QByteArray> bytes = co_await download(source.location, std::move(progress));
            if (bytes) {
                // Works on copies alone, so the picture still reaches the disk if the loader goes
                // in the meantime.
                QFuture<std::optional<QImage>> keeping = QtConcurrent::run(
                    [bytes = *bytes, folder, identity, maxSide] { return decodeAndKeep(bytes, folder, identity, maxSide); });
                image = co_await keeping;
            }
        }
    }
    // The caller still gets the picture; only the memory cache, which went with the loader, is
    // skipped.
    if (alive.expired()) {
        co_return image;
    }
    // Only successes are remembered, so a picture that failed is tried afresh at the next load.
    if (image) {
        remember(identity, *image);
    } else {
        qCDebug(lcImages) << "[ImageLoader] a picture could not be loaded";
    }
    co_return image;
}

QCoro::Task<std::optional<QByteArray>> ImageLoader::download(QString address, Progress progress)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    const std::shared_ptr<ResearchService> research = dependencies_.research;
    // QNetworkAccessManager also serves other schemes, such as local files, so only web addresses
    // go further. A missing service ends here as well.
    if (!research || !url.isValid() || (scheme != u"https" && scheme != u"http")) {
        co_return std::nullopt;
    }
    QNetworkRequest request;
    if (research->isServerAddress(url)) {
        try {
            request = co_await research->authorizedRequest(url);
        } catch (...) {
            co_return std::nullopt;
        }
    } else {
        // Another host never sees the session's token, nor follows a redirect to a less safe address.
        request = QNetworkRequest(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    request.setTransferTimeout(kTransferTimeoutMs);
    const qint64 limit = dependencies_.maxDownloadBytes;
    std::unique_ptr<QNetworkReply> reply(research->network().get(request));
    QNetworkReply* watched = reply.get();
    // The reply is also the context object, so the connection ends with it and the raw pointer in
    // the lambda cannot outlive its target.
    QObject::connect(watched, &QNetworkReply::downloadProgress, watched,
                     [watched, limit, progress = std::move(progress)](qint64 received, qint64 total) {
                         // Stops an oversized body while it arrives: with a limit of 1000, 1000
                         // received bytes are reported and 1001 abort. The abort sets the reply's
                         // error, so the check after the wait returns none.
                         if (received > limit) {
                             watched->abort();
                         } else if (progress) {
                             progress(received, total);
                         }
                     });
    co_await watched;
    // Without an HTTP answer the attribute is empty and toInt gives 0, which the range test
    // refuses.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        co_return std::nullopt;
    }
    // What arrived, and one byte past the limit at most to tell a picture too large: read(n) reserves
    // n bytes first, so reading the limit itself would set aside tens of megabytes for every picture.
    const QByteArray bytes = reply->read(std::min<qint64>(limit + 1, reply->bytesAvailable()));
    // The limit is checked again here, independent of the progress signal: with a limit of 1000
    // and 1500 bytes waiting, 1001 are read and refused.
    if (bytes.isEmpty() || bytes.size() > limit) {
        co_return std::nullopt;
    }
    co_return bytes;
}

} // namespace velmora
