/*
 * Builds one tile for each picture shown and places the tiles by hand, without a layout. The
 * constructor fixes the number of tiles and their options; after that only their sizes change.
 * heightForWidth() and place() do the same grid arithmetic and must stay in step, or the tiles
 * would not fill the height asked for.
 */
#include "features/chat/presentation/widgets/message/chat_message_pictures.h"

#include "core/theme/tokens.h"
#include "core/utils/server_addresses.h"
#include "features/chat/presentation/widgets/chat_download_button.h"
#include "features/chat/presentation/widgets/message/chat_picture_tile.h"

namespace velmora {
namespace {

constexpr int kGap = int(tokens::spaceSm);

} // namespace

ChatMessagePictures::ChatMessagePictures(std::vector<Attachment> pictures, bool isMe, Dependencies dependencies,
                                         std::function<void(int index)> open, QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const int count = int(pictures.size());
    const int shown = std::min(count, kMaxTiles);
    for (int index = 0; index < shown; ++index) {
        const Attachment& picture = pictures[std::size_t(index)];
        ChatPictureTileOptions options{.single = count == 1};
        if (count > kMaxTiles && index == kMaxTiles - 1) {
            // The covered tile counts itself among the rest: with 5 pictures, tiles one to three
            // are numbered and the fourth gets 5 - 3 = 2.
            options.moreCount = count - (kMaxTiles - 1);
        } else if (count >= 3) {
            options.number = index + 1;
        }
        options.ratio = count == 2 ? kPairRatio : 1;
        auto* tile = new ChatPictureTile(
            picture,
            ImageSource::network(helpers::getAttachmentImageUrl(dependencies.serverAddress, picture.id, picture.checksum),
                                 picture.checksum),
            options, dependencies.images, this);
        if (options.single && !isMe) {
            tile->setCornerControl(new ChatDownloadButton(picture, dependencies.downloads));
        }
        // Tiles are made from the front of the list, so the tile's index is also the picture's;
        // the covered fourth tile opens index 3.
        connect(tile, &ChatPictureTile::clicked, this, [open, index] { open(index); });
        // No layout here passes a tile's changed height upwards, so this widget announces its own.
        connect(tile, &ChatPictureTile::statusChangedTo, this, [this] { updateGeometry(); });
        tiles_.push_back(tile);
    }
}

int ChatMessagePictures::heightForWidth(int width) const
{
    if (tiles_.size() == 1) {
        return tiles_.front()->heightForWidth(width);
    }
    const int tileWidth = (width - kGap) / 2;
    // Rounds up: three tiles take (3 + 1) / 2 = 2 rows, the last half empty.
    const int rows = int(tiles_.size() + 1) / 2;
    return rows * tiles_.front()->heightForWidth(tileWidth) + (rows - 1) * kGap;
}

QSize ChatMessagePictures::sizeHint() const
{
    return {400, heightForWidth(400)};
}

void ChatMessagePictures::resizeEvent(QResizeEvent*)
{
    place();
}

void ChatMessagePictures::place()
{
    if (tiles_.size() == 1) {
        tiles_.front()->setGeometry(rect());
        return;
    }
    const int tileWidth = (width() - kGap) / 2;
    // All tiles of a grid share one ratio, so the first tile's height serves for every row.
    const int tileHeight = tiles_.empty() ? 0 : tiles_.front()->heightForWidth(tileWidth);
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        const int column = int(index % 2);
        const int row = int(index / 2);
        // Fills row by row: index 3 gives column 1, row 1.
        tiles_[index]->setGeometry(column * (tileWidth + kGap), row * (tileHeight + kGap), tileWidth, tileHeight);
    }
}

} // namespace velmora
