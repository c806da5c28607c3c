#pragma once

#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

namespace velmora {

class ImageLoader;
class VElevatedButton;

// In the player's place where it cannot play here: the video's still picture, dimmed, with a short
// note and "Open in browser", which opens the video's address through the guarded launcher.
class VideoFallback final : public QWidget {
    Q_OBJECT
public:
    VideoFallback(std::shared_ptr<ImageLoader> images, QWidget* parent = nullptr);

    // The video shown: its address and its still picture's.
    void showVideo(const QString& address, const QUrl& still);
    VElevatedButton* openButton() const { return open_; }
    bool hasStill() const { return still_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<ImageLoader> images_;
    QString address_;
    QUrl stillAddress_;
    std::optional<QImage> still_;
    VElevatedButton* open_;
};

} // namespace velmora
