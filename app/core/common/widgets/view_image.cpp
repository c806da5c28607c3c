/*
 * Follows one picture through the states none, loading, loaded and failed on behalf of a widget. A
 * new source clears the old image and takes the next generation number; its answer comes from the
 * loader's cache at once or from a coroutine later. Both ways end in settle, which fixes the
 * state, repaints the view and then runs the callback.
 */
#include "core/common/widgets/view_image.h"

#include "core/services/images/image_loader.h"

#include <QCoro/QCoroTask>

namespace velmora {

ViewImage::ViewImage(QWidget* view, std::shared_ptr<ImageLoader> loader, std::function<void()> changed)
    : view_(view), loader_(std::move(loader)), changed_(std::move(changed))
{
}

void ViewImage::setSource(std::optional<ImageSource> source)
{
    // A failed source gets past this check, so setting the same one again retries it.
    if (source == source_ && status_ != Status::failed) {
        return;
    }
    source_ = std::move(source);
    // An answer still under way carries an older number and is ignored when it arrives.
    const quint64 generation = ++generation_;
    image_ = QImage();
    if (!source_) {
        status_ = Status::none;
        settle(std::nullopt);
        return;
    }
    if (!loader_) {
        status_ = Status::failed;
        settle(std::nullopt);
        return;
    }
    if (std::optional<QImage> held = loader_->cached(*source_)) {
        settle(std::move(held));
        return;
    }
    status_ = Status::loading;
    // The view is the context of the connection, so no answer is delivered after it is destroyed.
    // The callback uses this object, which therefore has to live as long as the view.
    QCoro::connect(loader_->load(*source_), view_.data(), [this, generation](std::optional<QImage> image) {
        if (generation == generation_) {
            settle(std::move(image));
        }
    });
}

void ViewImage::settle(std::optional<QImage> image)
{
    if (image) {
        image_ = std::move(*image);
        status_ = Status::loaded;
    } else if (status_ != Status::none) {
        // With no source the state stays none: a missing image is a failure only when one was
        // asked for.
        status_ = Status::failed;
    }
    if (view_) {
        view_->update();
    }
    if (changed_) {
        changed_();
    }
}

QImage coverImage(const QImage& image, QSize size)
{
    if (image.isNull() || size.isEmpty()) {
        return {};
    }
    const QImage scaled = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Cuts the overhang evenly from both sides: a 200x100 image for 50x50 is scaled to 100x50 and
    // copied from x = 25.
    return scaled.copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(),
                       size.height());
}

} // namespace velmora
