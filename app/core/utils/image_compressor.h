#pragma once

#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QSizeF>
#include <QString>

#include <optional>

namespace velmora {

// What the size loop aims for: the first JPEG quality tried, the bounds the picture is scaled
// into (aspect ratio kept, never enlarged) and the largest acceptable file.
struct CompressionTarget {
    int quality = 85;
    int maxWidth = 2000;
    int maxHeight = 2000;
    qint64 sizeLimit = 512'000;
};

// Checks and shrinks pictures before they are uploaded. Decoding and encoding run on a worker
// thread; every operation catches its own errors and falls back (false, none, or the given file).
// Results are new JPEG files in the temporary folder.
class ImageCompressionHelper {
public:
    static constexpr qint64 kMaxImageFileSize = 50 * 1024 * 1024;
    static constexpr qint64 kProfileSizeLimit = 1024 * 1024;

    // True for an existing, non-empty file of at most 50 MiB with a picture extension whose first
    // frame decodes. Each refusal writes why.
    static QCoro::Task<bool> validateImageFile(QString path);

    // Width and height of the first frame, or none when it cannot be decoded.
    static QCoro::Task<std::optional<QSizeF>> getImageDimensions(QString path);

    // Lowers the quality, then the bounds, until the JPEG fits the limit; gives the given file when
    // it already fits or nothing could be encoded, else the best (last) attempt.
    static QCoro::Task<QString> compressImageToSizeLimit(QString path, CompressionTarget target = {});

    // A profile picture as a JPEG of at most `sizeLimit` bytes when that can be reached.
    static QCoro::Task<QString> compressProfileImage(QString path, qint64 sizeLimit = kProfileSizeLimit);

    // Sizes before and after, the reduction, and their texts, for the callers' debug lines.
    static Json getCompressionStats(qint64 originalSize, qint64 compressedSize);

    // "1023 B", "488.3 KB", "1.0 MB": the short size of these debug lines.
    static QString formatFileSize(qint64 bytes);
};

} // namespace velmora
