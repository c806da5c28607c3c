#pragma once

#include "core/common/entity/video.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;

namespace velmora {

class ImageLoader;
class VideoPlaylistCard;
class VideoPositionPill;

// The playlist pinned under the details: a handle, "Video Playlist" with the position, and a row of
// one card per entry that names a video (an entry without one has no card).
class VideoPlaylistPanel final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::vector<Video> playlist;
        std::shared_ptr<ImageLoader> images;
        // The still picture's address of a video id.
        std::function<QUrl(const QString&)> stillPicture;
        // The content's width at most (the page's column); centred in a wider panel.
        int contentWidth = 0;
    };

    explicit VideoPlaylistPanel(Options options, QWidget* parent = nullptr);

    void setCurrent(int position, const QString& positionText);
    void setContentWidth(int width);
    // The cards shown, in playlist order.
    const std::vector<VideoPlaylistCard*>& cards() const { return cards_; }
    VideoPositionPill* positionPill() const { return position_; }

signals:
    void chosen(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* content_;
    QScrollArea* strip_;
    VideoPositionPill* position_;
    std::vector<VideoPlaylistCard*> cards_;
};

} // namespace velmora
