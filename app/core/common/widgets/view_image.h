#pragma once

#include "core/services/images/image_source.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class ImageLoader;

// One picture a view shows, asked of the image loader its page hands it. The view is redrawn when
// the picture arrives or cannot be had; the answer for an older source never replaces a newer
// one's. Without a loader every picture fails (the view's placeholder shows).
class ViewImage {
public:
    enum class Status { none, loading, loaded, failed };

    ViewImage(QWidget* view, std::shared_ptr<ImageLoader> loader, std::function<void()> changed = {});

    void setSource(std::optional<ImageSource> source);
    const std::optional<ImageSource>& source() const { return source_; }
    Status status() const { return status_; }
    // Valid while the status is loaded.
    const QImage& image() const { return image_; }

private:
    void settle(std::optional<QImage> image);

    QPointer<QWidget> view_;
    std::shared_ptr<ImageLoader> loader_;
    std::function<void()> changed_;
    std::optional<ImageSource> source_;
    Status status_ = Status::none;
    QImage image_;
    quint64 generation_ = 0;
};

// `image` scaled and cropped to cover `size` device pixels, centred.
QImage coverImage(const QImage& image, QSize size);

} // namespace velmora
