#pragma once

#include "core/services/images/image_source.h"
#include "core/utils/image_decoding.h"

#include <QCache>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class ResearchService;

// The one loader of every avatar and picture of the application. It keeps decoded pictures in memory
// and network pictures on disk, in a folder only this user can read. A picture of the server's origin
// is asked for through the server-origin seam (ResearchService::authorizedRequest), which alone adds
// the session's token; any other host gets a plain request without it. Reading and decoding run off
// the UI thread. A picture that cannot be had (no answer, an error, bytes that are no picture, one
// too large) is none: the view shows its placeholder. Used on the UI thread.
class ImageLoader {
public:
    struct Dependencies {
        // Network pictures need it; without it only memory and file pictures load.
        std::shared_ptr<ResearchService> research;
        // The disk cache; the application's cache folder when empty.
        QString cacheFolder;
        // Decoded pictures kept in memory, in bytes.
        qint64 memoryBytes = 64LL * 1024 * 1024;
        // The largest download, in bytes, and the largest side, in pixels, of a picture.
        qint64 maxDownloadBytes = 16LL * 1024 * 1024;
        int maxSide = kMaxImageSide;
    };

    explicit ImageLoader(Dependencies dependencies);
    ~ImageLoader();

    // The picture when memory holds it already (no waiting).
    std::optional<QImage> cached(const ImageSource& source);

    // The bytes of a network picture received so far and the whole size (-1 while unknown).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    // The picture from memory, the disk cache or its source, in that order; none when it cannot be had.
    // `progress` hears how much of a download has arrived (a viewer's percentage).
    QCoro::Task<std::optional<QImage>> load(ImageSource source, Progress progress = {});

    const QString& cacheFolder() const { return dependencies_.cacheFolder; }
    // Forgets the pictures held in memory (the disk cache stays).
    void clearMemory();

private:
    QCoro::Task<std::optional<QByteArray>> download(QString address, Progress progress);
    void remember(const QString& identity, const QImage& image);

    Dependencies dependencies_;
    QCache<QString, QImage> memory_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace velmora
