#pragma once

#include "core/common/entity/video.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QImage>
#include <QUrl>

#include <memory>
#include <optional>

namespace velmora {

class ImageLoader;

// A playlist entry as a small card: the video's still picture over dark grey (a video icon while none
// has come), shaded toward the bottom, its number and title at the bottom. The current one is edged in
// the primary colour with the "NOW" badge; the others are veiled with a play disc. A click, Enter or
// Space plays it (the page decides).
class VideoPlaylistCard final : public VPressable {
    Q_OBJECT
public:
    static constexpr int kWidth = 140;
    static constexpr int kHeight = 120;

    // `still` is the picture's address; the loader asks that host without the session's token.
    VideoPlaylistCard(Video video, int position, QUrl still, std::shared_ptr<ImageLoader> images, QWidget* parent = nullptr);

    const Video& video() const { return video_; }
    int position() const { return position_; }
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    // Whether the still picture came.
    bool hasStill() const { return still_.has_value(); }

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadStill(QUrl address);
    void retranslate();

    Video video_;
    int position_;
    bool current_ = false;
    std::shared_ptr<ImageLoader> images_;
    std::optional<QImage> still_;
    QString badge_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
