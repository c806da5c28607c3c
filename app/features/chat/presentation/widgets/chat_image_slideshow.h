#pragma once

#include "core/common/entity/attachment.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QVariantAnimation;

namespace velmora {

class ChatTexts;
class ImageLoader;
class SingleShotTimer;
class SlideshowCounter;
class SlideshowGallery;
class SlideshowPicture;
class SlideshowSwipeHint;
class SlideshowThumbnails;
class SlideshowTopBar;

struct ChatImageSlideshowArguments {
    // The message's pictures, in its order; at least one.
    std::vector<Attachment> images;
    int initialIndex = 0;
    // The person's own message: no download button.
    bool isMe = false;
};

struct ChatImageSlideshowDependencies {
    std::shared_ptr<ImageLoader> images;
    // The server's address, which the pictures' addresses start with.
    QString serverAddress;
    // The top bar's download control for a picture; none offers no download.
    std::function<QWidget*(const Attachment& picture)> downloadButton;
    // The hint's waits; Qt's precise timer when none.
    std::function<SingleShotTimer*(QObject* parent)> timer;
};

// A message's pictures over the whole window, one at a time on black: the top bar (close, the
// picture's name and size, download), the thumbnails, the gallery and the counter with its dots. A
// click in the middle of the gallery hides or shows the overlays; Escape closes it. With several
// pictures the arrows flash once after opening to hint at turning them.
class ChatImageSlideshow : public QWidget {
    Q_OBJECT
public:
    // The hint: its start after opening, its fades and how long it stays.
    static constexpr std::chrono::milliseconds kHintDelay{800};
    static constexpr std::chrono::milliseconds kHintFade{500};
    static constexpr std::chrono::milliseconds kHintStay{2000};
    static constexpr int kOverlayMs = 300;

    ChatImageSlideshow(ChatImageSlideshowArguments arguments, ChatImageSlideshowDependencies dependencies,
                       QWidget* parent = nullptr);
    ~ChatImageSlideshow() override;

    // Opens the slideshow over the window of `context`; ends when it is closed.
    static QCoro::Task<> open(QWidget* context, ChatImageSlideshowArguments arguments,
                              ChatImageSlideshowDependencies dependencies);

    // "0 B" below one byte, else the size in the largest unit of 1024 it reaches (up to gigabytes,
    // which larger sizes stay in), with one decimal: "1.5 KB".
    static QString formatFileSize(qint64 bytes, const ChatTexts& texts);

    int currentIndex() const { return currentIndex_; }
    bool hasSeveral() const { return arguments_.images.size() > 1; }
    bool showUI() const { return showUI_; }
    bool isSwipeHintVisible() const { return isSwipeHintVisible_; }

    void goToImage(int index);
    void toggleUI();
    void scrollToCurrentThumbnail();

    SlideshowGallery* gallery() const { return gallery_; }
    SlideshowTopBar* topBar() const { return topBar_; }
    // None with a single picture.
    SlideshowThumbnails* thumbnails() const { return thumbnails_; }
    SlideshowCounter* counter() const { return counter_; }
    SlideshowSwipeHint* swipeHint() const { return swipeHint_; }
    // Where the overlays stand: 0 shown, 1 slid out.
    qreal overlayHidden() const { return hidden_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class HintStep { waiting, fadingIn, staying, fadingOut, done };

    void pictureChanged(int index);
    void showCurrentDetails();
    void nextHintStep();
    void fadeHint(bool in);
    void layoutParts();

    ChatImageSlideshowArguments arguments_;
    ChatImageSlideshowDependencies dependencies_;
    int currentIndex_ = 0;
    bool showUI_ = true;
    bool isSwipeHintVisible_ = false;
    bool scrolledOnce_ = false;
    qreal hidden_ = 0;
    HintStep hintStep_ = HintStep::waiting;

    SlideshowTopBar* topBar_;
    SlideshowThumbnails* thumbnails_ = nullptr;
    SlideshowGallery* gallery_;
    SlideshowSwipeHint* swipeHint_ = nullptr;
    SlideshowCounter* counter_;
    SingleShotTimer* hintTimer_ = nullptr;
    QVariantAnimation* overlay_;
    QVariantAnimation* titleFade_;
    QVariantAnimation* hintFade_;
};

} // namespace velmora
