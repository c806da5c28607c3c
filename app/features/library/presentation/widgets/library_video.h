#pragma once

#include "core/common/entity/video.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QByteArray>
#include <QPointer>
#include <QVariantAnimation>

#include <optional>
#include <vector>

namespace velmora {

class LibraryImages;

// A course video's thumbnail: the item's picture at 16:9, at most 600 wide and `height` high,
// centred, under a light gradient, with the play disc in the middle, the duration at the bottom right
// and, for a playlist of two videos or more, their number at the top left. The pointer shows the
// hand; a press shrinks it to 95 % over 150 ms and a release lets it back. A click (or Enter, Space)
// opens the video's address in the browser through the guarded launcher, which opens web and mail
// addresses only; an empty address opens nothing.
class LibraryVideo final : public VPressable {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 600;
    static constexpr int kPressMs = 150;
    static constexpr qreal kPressedScale = 0.95;

    struct Options {
        // The item's picture, the record it belongs to (LibraryImages::picture names it).
        QString record;
        std::optional<QByteArray> image;
        QString videoUrl;
        std::vector<Video> playlist;
        // Hours.
        double completionTime = 0;
        int height = 180;
        // The item's name, for a screen reader.
        QString name;
    };

    LibraryVideo(LibraryImages& images, Options options, QWidget* parent = nullptr);

    // The number the playlist badge shows; none without a badge.
    std::optional<int> playlistBadge() const;
    // The duration pill's text.
    QString durationText() const;
    // The thumbnail's box within the widget.
    QRect thumbnailRect() const;
    qreal scale() const { return scale_; }
    QVariantAnimation& pressAnimation() { return press_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void open();
    void runPress(QAbstractAnimation::Direction direction);

    QPointer<LibraryImages> images_;
    Options options_;
    QVariantAnimation press_;
    qreal scale_ = 1;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
