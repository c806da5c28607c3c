#pragma once

#include "core/common/entity/attachment.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace velmora {

class ChatPictureTile;
class FileDownloads;
class ImageLoader;

// A message's pictures: one at full width, or a grid of two columns showing at most four tiles (the
// fourth of more than four covered by how many more there are), numbered from three pictures on.
class ChatMessagePictures final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxTiles = 4;
    static constexpr qreal kPairRatio = 1.2;

    struct Dependencies {
        std::shared_ptr<ImageLoader> images;
        std::shared_ptr<FileDownloads> downloads;
        QString serverAddress;
    };

    // `open` is told the index of the picture pressed.
    ChatMessagePictures(std::vector<Attachment> pictures, bool isMe, Dependencies dependencies,
                        std::function<void(int index)> open, QWidget* parent = nullptr);

    const std::vector<ChatPictureTile*>& tiles() const { return tiles_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    std::vector<ChatPictureTile*> tiles_;
};

} // namespace velmora
