#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <set>

class QPainter;
class QRectF;

namespace velmora {

class ImageLoader;
struct AppTheme;

// The pictures the library's records carry as bytes (a course's, a template's, a guideline's), each
// kept per record and size as it covers its box. The bytes are decoded by the image loader off the UI
// thread and scaled there too; until then the record's box shows its placeholder's tint. Absent,
// empty or undecodable bytes keep the placeholder. Used on the UI thread.
class LibraryImages final : public QObject {
    Q_OBJECT
public:
    enum class Status { absent, loading, ready };

    struct Lookup {
        Status status = Status::absent;
        QImage image; // ready: the picture covering the box, in device pixels
    };

    // Decoded pictures kept, in bytes.
    static constexpr qint64 kKeptBytes = 64LL * 1024 * 1024;

    explicit LibraryImages(std::shared_ptr<ImageLoader> loader, QObject* parent = nullptr);
    ~LibraryImages() override;

    // The picture of the record (`record` names it and its version, e.g. its id and write date) covering
    // `pixels`, its corners rounded by `radius` device pixels; a first look for a record, size and
    // radius starts its decoding, and `ready` follows.
    Lookup picture(const QString& record, const std::optional<QByteArray>& bytes, QSize pixels, qreal radius);
    // Some picture asked for is still being decoded.
    bool decoding() const { return !loading_.empty(); }

signals:
    // A picture asked for has been decoded (or found unreadable): the views showing records redraw.
    void ready();

private:
    QString keyOf(const QString& record, QSize pixels, qreal radius) const;

    std::shared_ptr<ImageLoader> loader_;
    QCache<QString, QImage> kept_;
    std::set<QString> loading_;
    std::set<QString> unreadable_;
};

// The picture of a lookup filling `box` (its corners rounded as it was asked for); the placeholder
// with corners of `radius` (the surface tint, and the picture icon for a record without a readable
// picture) otherwise.
void paintLibraryImage(QPainter& painter, const QRectF& box, qreal radius, const LibraryImages::Lookup& lookup,
                       const AppTheme& theme);

} // namespace velmora
