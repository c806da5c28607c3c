#pragma once

// The pictures' slideshow over the stand-in's direct chat: the demo person's messages read through the
// chat repository, the pictures through a real image loader, the top bar's download slot filled with
// the shared download button, the hint's waits manual.

#include "core/common/entity/message.h"
#include "features/chat/presentation/widgets/chat_image_slideshow.h"

#include "chat_room_testbed.h"
#include "fakes/manual_timer.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTemporaryDir>

#include <any>

#include <memory>
#include <optional>

namespace velmora::standin {
class ReplyGate;
}

namespace velmora {
class FileDownloads;
class ImageLoader;
} // namespace velmora

namespace velmora::test {

class SlideshowTestbed {
public:
    SlideshowTestbed();
    ~SlideshowTestbed();

    // The pictures of the direct chat's message whose files start with `stem` ("transect", "my-notes").
    std::vector<Attachment> picturesOf(const QString& stem) const;

    // Opens the slideshow over `window` as the bubble does; returns it once it is on screen.
    ChatImageSlideshow* open(QWidget& window, const QString& stem, int initialIndex = 0, bool isMe = false);
    // Whether the slideshow opened last is still open.
    bool isOpen() const { return !slideshow.isNull(); }

    ChatRoomTestbed chat;
    QTemporaryDir imageCache;
    QTemporaryDir downloadFolder;
    std::shared_ptr<ImageLoader> images;
    std::shared_ptr<FileDownloads> downloads;
    std::vector<Message> messages;
    QPointer<ChatImageSlideshow> slideshow;
    QPointer<ManualTimer> hintTimer;
    // Holds back the pictures' bytes (the loading view) until the bed goes.
    std::shared_ptr<standin::ReplyGate> heldPictures;

private:
    std::optional<QCoro::Task<std::any>> shown_;
};

} // namespace velmora::test
