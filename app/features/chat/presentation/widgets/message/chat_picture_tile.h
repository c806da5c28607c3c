#pragma once

#include "core/common/entity/attachment.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"
#include "core/common/widgets/view_image.h"

#include <memory>
#include <optional>

namespace velmora {

class ImageLoader;
class VLoader;

struct ChatPictureTileOptions {
    // The one picture of a message: full width, its own height within 150 to 280, the size badge and
    // the error text; otherwise a grid tile of the shape the grid gives it.
    bool single = false;
    // The number badge (index + 1) of a grid of three or more.
    std::optional<int> number;
    // The fourth tile of more than four: how many pictures it stands for beyond the third.
    std::optional<int> moreCount;
    // A grid tile's width over its height (1.2 for two, square otherwise).
    qreal ratio = 1;
};

// One picture attachment of a message, loaded from the server: a tinted box with a spinner while it
// loads, an error-tinted box with an icon when it cannot be had. A press opens the slideshow.
class ChatPictureTile final : public VPressable {
    Q_OBJECT
public:
    static constexpr qreal kSingleMin = 150;
    static constexpr qreal kSingleMax = 280;
    static constexpr qreal kSingleLoading = 200;

    ChatPictureTile(Attachment picture, ImageSource source, ChatPictureTileOptions options,
                    std::shared_ptr<ImageLoader> images, QWidget* parent = nullptr);

    const Attachment& picture() const { return picture_; }
    const ChatPictureTileOptions& options() const { return options_; }
    ViewImage::Status status() const { return image_.status(); }
    // The place laid over the top-right corner (a single picture's download control).
    void setCornerControl(QWidget* control);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The picture arrived or failed: a single picture's height follows.
    void statusChangedTo(ViewImage::Status status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

private:
    void statusChanged();
    void paintSizeBadge(QPainter& painter);

    Attachment picture_;
    ChatPictureTileOptions options_;
    ViewImage image_;
    VLoader* loader_;
    QWidget* corner_ = nullptr;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
