#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"
#include "core/common/widgets/view_image.h"

#include <QWidget>

#include <memory>
#include <vector>

class QVariantAnimation;

namespace velmora {

class ImageLoader;

// One 60 by 60 thumbnail: a white frame of 3 with a glow and a veil when it is the current picture,
// a thin translucent frame otherwise.
class SlideshowThumbnail : public VPressable {
    Q_OBJECT
public:
    static constexpr int kSide = 60;

    SlideshowThumbnail(std::shared_ptr<ImageLoader> loader, ImageSource source, QWidget* parent = nullptr);

    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    ViewImage::Status imageStatus() const { return image_.status(); }

    QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewImage image_;
    bool current_ = false;
    // 0 for a plain frame, 1 for the current one's.
    QVariantAnimation* frame_;
    KeyboardFocus keyboardFocus_{this};
};

// The strip of thumbnails over the gallery, 80 high; a press on one picks its picture. It scrolls
// the current thumbnail to its place (its index times 68), stopping at the strip's ends.
class SlideshowThumbnails : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 80;
    static constexpr int kStep = SlideshowThumbnail::kSide + 8;
    static constexpr int kSidePadding = 16;

    SlideshowThumbnails(std::shared_ptr<ImageLoader> loader, const std::vector<ImageSource>& sources,
                        QWidget* parent = nullptr);

    void setCurrent(int index);
    // Animates the scroll to the current thumbnail's place.
    void scrollToCurrent();
    // The offset last asked for, and where the strip stands (within its ends).
    qreal requestedOffset() const { return requested_; }
    qreal offset() const { return offset_; }
    qreal maxOffset() const;

    SlideshowThumbnail* thumbnail(int index) const;
    int count() const { return int(thumbnails_.size()); }

signals:
    void picked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void place();

    std::vector<SlideshowThumbnail*> thumbnails_;
    int current_ = 0;
    qreal requested_ = 0;
    qreal offset_ = 0;
    QVariantAnimation* scroll_;
};

} // namespace velmora
