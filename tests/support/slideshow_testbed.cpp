/*
 * Shows the chat's picture slideshow in a full-screen modal, with pictures and downloads going
 * through the chat testbed's service. The constructor loads the direct chat's messages, open()
 * picks one message's pictures from them, and the destructor ends the modal and the calls it
 * started. The order of that ending matters, since a held reply or an open modal would keep the
 * waits from finishing.
 */
#include "slideshow_testbed.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_full_screen_modal.h"
#include "core/common/widgets/v_download_button.h"
#include "core/services/downloads/file_downloads.h"
#include "core/services/images/image_loader.h"

#include "async.h"
#include "http/reply_gate.h"

#include <stdexcept>

namespace velmora::test {

SlideshowTestbed::SlideshowTestbed()
{
    images = std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = chat.service, .cacheFolder = imageCache.path()});
    downloads = std::make_shared<FileDownloads>(FileDownloads::Dependencies{
        .research = chat.service, .downloadFolder = [path = downloadFolder.path()]() -> Result<QString> { return path; }});
    // The messages are read once here; picturesOf() searches this list, so pictures sent later are
    // not found.
    const auto page = await(chat.repository->getMessages(chat.directChannelWithOther(), Json{{"limit", 60}}));
    if (!page) {
        throw std::runtime_error("the direct chat's messages did not load");
    }
    messages = *page;
}

SlideshowTestbed::~SlideshowTestbed()
{
    // Replies held back by a test are let go first, or settling the calls below would wait on
    // them.
    if (heldPictures) {
        heldPictures->open();
    }
    if (slideshow) {
        if (PresenterOverlay* overlay = PresenterOverlay::of(slideshow)) {
            overlay->close();
        }
    }
    if (shown_) {
        // The modal's task ends once its overlay is closed, so it is awaited after the close
        // above.
        await(std::move(*shown_));
    }
    settleCalls(*chat.service);
}

std::vector<Attachment> SlideshowTestbed::picturesOf(const QString& stem) const
{
    for (const Message& message : messages) {
        // The dash keeps stems apart: "plan" matches "plan-1.png" but not "planet-1.png". The
        // first attachment decides for the whole message, and the first matching message wins.
        if (!message.attachments.empty() && message.attachments.front().name.startsWith(stem + u'-')) {
            return message.attachments;
        }
    }
    throw std::runtime_error("no message with pictures named " + stem.toStdString());
}

ChatImageSlideshow* SlideshowTestbed::open(QWidget& window, const QString& stem, int initialIndex, bool isMe)
{
    ChatImageSlideshowDependencies dependencies{
        .images = images,
        .serverAddress = chat.service->baseUrl(),
        .downloadButton =
            [downloads = downloads](const Attachment& picture) -> QWidget* {
                return new VDownloadButton(downloads, {.id = picture.id, .model = QStringLiteral("ir.attachment"),
                                                       .field = QStringLiteral("datas")},
                                           picture.name, {.iconSize = 20, .color = ThemeColor(&ComponentColors::mediaForeground)});
            },
        .timer = [this](QObject* parent) -> SingleShotTimer* {
            // The test moves this timer by hand through hintTimer, while the parent it is given
            // owns it.
            auto* timer = new ManualTimer;
            timer->setParent(parent);
            hintTimer = timer;
            return timer;
        }};
    auto* made = new ChatImageSlideshow({.images = picturesOf(stem), .initialIndex = initialIndex, .isMe = isMe},
                                        std::move(dependencies));
    // Noted before the wait, so the destructor can close the modal even when the wait below
    // throws.
    slideshow = made;
    shown_.emplace(vFullScreenModal(&window, made));
    // Visible is not enough: a width above zero shows that the layout has reached the slideshow.
    if (!waitUntil([made] { return made->isVisible() && made->width() > 0; })) {
        throw std::runtime_error("the slideshow never showed");
    }
    if (PresenterOverlay* overlay = PresenterOverlay::of(made)) {
        overlay->settle();
    }
    return made;
}

} // namespace velmora::test
