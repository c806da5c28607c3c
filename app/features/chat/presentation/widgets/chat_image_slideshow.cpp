/*
 * Shows pictures one page at a time, with a top bar, a counter and, for several pictures, a
 * thumbnail strip and a timed swipe hint. currentIndex_ is the shared position: the gallery
 * reports a new page to pictureChanged, which brings the other parts into line, while a picked
 * thumbnail only asks the gallery to move and comes back the same way. The other shared value is
 * hidden_, from 0 for shown to 1 for slid out; overlay_ animates it and layoutParts turns it into
 * positions.
 */
#include "features/chat/presentation/widgets/chat_image_slideshow.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_full_screen_modal.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/services/images/image_source.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_controller.h"
#include "core/utils/server_addresses.h"
#include "core/utils/single_shot_timer.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_counter.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_gallery.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_picture.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_swipe_hint.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_thumbnails.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_top_bar.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEasingCurve>
#include <QLocale>
#include <QPainter>
#include <QVariantAnimation>

#include <bit>

namespace velmora {
namespace {

constexpr int kTitleFadeMs = 300;
// The highest unit index passed to the texts; larger sizes stay in this unit and their number
// grows instead.
constexpr int kLastUnit = 3;

ImageSource pictureSource(const QString& server, const Attachment& picture)
{
    return ImageSource::network(helpers::getAttachmentImageUrl(server, picture.id, picture.checksum));
}

} // namespace

QString ChatImageSlideshow::formatFileSize(qint64 bytes, const ChatTexts& texts)
{
    QLocale language(texts.localeName());
    // An amount can reach four digits before the next unit takes over, such as 1023.0, and is
    // written without a thousands separator.
    language.setNumberOptions(QLocale::OmitGroupSeparator);
    // Zero and negative sizes are shown as a plain 0 in the smallest unit. This must come before
    // the cast below, which would turn a negative size into a huge unsigned one.
    if (bytes < 1) {
        return texts.chatSlideshowSize(language.toString(0), 0);
    }
    // The bit width less one is the whole part of the base-2 logarithm, and ten of those make one
    // unit. For 1536 bytes the width is 11, so the unit is 10 / 10 = 1 and the amount 1536 / 1024
    // = 1.5. For 1023 the width is 10, 9 / 10 gives unit 0, and the amount stays 1023.0.
    const int unit = std::min(kLastUnit, int(std::bit_width(quint64(bytes)) - 1) / 10);
    const double amount = double(bytes) / double(1LL << (10 * unit));
    return texts.chatSlideshowSize(language.toString(amount, 'f', 1), unit);
}

ChatImageSlideshow::ChatImageSlideshow(ChatImageSlideshowArguments arguments, ChatImageSlideshowDependencies dependencies,
                                       QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)), dependencies_(std::move(dependencies)),
      topBar_(new SlideshowTopBar(this)), overlay_(new QVariantAnimation(this)), titleFade_(new QVariantAnimation(this)),
      hintFade_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("chatImageSlideshow"));
    AccessibleTraits::of(this).setRole(QAccessible::Dialog);
    const int count = int(arguments_.images.size());
    // Brings a start index from outside into range: 5 with three pictures becomes 2, and -1
    // becomes 0. The inner max keeps the upper bound from being -1 for an empty list, as
    // std::clamp needs bounds in order.
    currentIndex_ = std::clamp(arguments_.initialIndex, 0, std::max(0, count - 1));

    std::vector<SlideshowPicture*> pages;
    std::vector<ImageSource> sources;
    // Pages and strip are built from the same sources in the same order, so one index means the
    // same picture in the gallery, the strip and arguments_.images.
    for (const Attachment& picture : arguments_.images) {
        sources.push_back(pictureSource(dependencies_.serverAddress, picture));
        pages.push_back(new SlideshowPicture(dependencies_.images, sources.back()));
    }
    gallery_ = new SlideshowGallery(std::move(pages), currentIndex_, this);
    connect(gallery_, &SlideshowGallery::currentChanged, this, &ChatImageSlideshow::pictureChanged);
    connect(gallery_, &SlideshowGallery::toggleRequested, this, &ChatImageSlideshow::toggleUI);
    counter_ = new SlideshowCounter(count, this);
    counter_->setCurrent(currentIndex_);
    // The strip, the hint and its timer are made together or not at all, which is why
    // pictureChanged tests only thumbnails_ before it uses swipeHint_ as well.
    if (hasSeveral()) {
        thumbnails_ = new SlideshowThumbnails(dependencies_.images, sources, this);
        thumbnails_->setCurrent(currentIndex_);
        connect(thumbnails_, &SlideshowThumbnails::picked, this, &ChatImageSlideshow::goToImage);
        swipeHint_ = new SlideshowSwipeHint(this);
        swipeHint_->setPosition(currentIndex_, count);
        swipeHint_->hide();
        hintTimer_ = dependencies_.timer ? dependencies_.timer(this) : new PreciseSingleShotTimer(this);
        connect(hintTimer_, &SingleShotTimer::fired, this, &ChatImageSlideshow::nextHintStep);
        hintTimer_->start(kHintDelay);
    }
    connect(topBar_->closeButton(), &QAbstractButton::clicked, this, [this] {
        // The slideshow doesn't close itself but asks the overlay that presents it; outside such
        // an overlay the button does nothing.
        if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
            overlay->close();
        }
    });

    overlay_->setDuration(kOverlayMs);
    overlay_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(overlay_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        hidden_ = value.toReal();
        layoutParts();
    });
    titleFade_->setDuration(kTitleFadeMs);
    titleFade_->setEasingCurve(QEasingCurve::OutCubic);
    titleFade_->setStartValue(0.0);
    titleFade_->setEndValue(1.0);
    connect(titleFade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { topBar_->setTitleOpacity(value.toReal()); });
    titleFade_->start();
    hintFade_->setDuration(int(kHintFade.count()));
    hintFade_->setEasingCurve(QEasingCurve::OutCubic);
    connect(hintFade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (swipeHint_) {
            swipeHint_->setOpacity(value.toReal());
        }
    });

    // The download button is offered just for pictures that aren't the person's own. The count is
    // checked because an empty list has no picture at currentIndex_.
    if (!arguments_.isMe && dependencies_.downloadButton && count > 0) {
        topBar_->setEndWidget(dependencies_.downloadButton(arguments_.images[std::size_t(currentIndex_)]));
    }
    // The details are written again with the texts, since the formatted size and the accessible
    // title depend on the language.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        topBar_->closeButton()->setAccessibleName(texts.chat().chatSlideshowClose());
        showCurrentDetails();
    });
    setFocusProxy(gallery_);
}

ChatImageSlideshow::~ChatImageSlideshow() = default;

// With no context widget or no pictures this finishes at once and shows nothing; otherwise the
// task lasts until the modal's own task is done.
QCoro::Task<> ChatImageSlideshow::open(QWidget* context, ChatImageSlideshowArguments arguments,
                                      ChatImageSlideshowDependencies dependencies)
{
    if (!context || arguments.images.empty()) {
        co_return;
    }
    auto* slideshow = new ChatImageSlideshow(std::move(arguments), std::move(dependencies));
    co_await vFullScreenModal(context, slideshow);
}

void ChatImageSlideshow::showCurrentDetails()
{
    if (arguments_.images.empty()) {
        return;
    }
    const Attachment& picture = arguments_.images[std::size_t(currentIndex_)];
    const ChatTexts& texts = l10n(this).chat();
    topBar_->setTitle(picture.name, formatFileSize(picture.size, texts));
    // The dialog is titled by the picture on screen, which the gallery shows.
    const QString title = texts.chatSlideshowPicture(picture.name, currentIndex_ + 1, int(arguments_.images.size()));
    setAccessibleName(title);
    gallery_->setAccessibleName(title);
}

// The index is stored first because showCurrentDetails reads it from the member. A download button
// belongs to one attachment, so the new picture gets a new one.
void ChatImageSlideshow::pictureChanged(int index)
{
    currentIndex_ = index;
    counter_->setCurrent(index);
    if (thumbnails_) {
        thumbnails_->setCurrent(index);
        swipeHint_->setPosition(index, int(arguments_.images.size()));
    }
    showCurrentDetails();
    if (!arguments_.isMe && dependencies_.downloadButton) {
        topBar_->setEndWidget(dependencies_.downloadButton(arguments_.images[std::size_t(index)]));
    }
    scrollToCurrentThumbnail();
}

// Leaves currentIndex_ alone: the gallery's currentChanged signal sets it, so the counter, strip
// and title follow what the gallery reports.
void ChatImageSlideshow::goToImage(int index)
{
    gallery_->goTo(index);
}

void ChatImageSlideshow::toggleUI()
{
    showUI_ = !showUI_;
    overlay_->stop();
    // Starts from where the bars stand now, not from an end. A toggle that comes when hidden_ is
    // 0.4 on the way out runs from 0.4 back to 0, without a jump.
    overlay_->setStartValue(hidden_);
    overlay_->setEndValue(showUI_ ? 0.0 : 1.0);
    overlay_->start();
}

void ChatImageSlideshow::scrollToCurrentThumbnail()
{
    if (thumbnails_) {
        thumbnails_->scrollToCurrent();
    }
}

// Uses swipeHint_ unchecked, so call it only when the hint exists. That holds for nextHintStep, as
// the timer that calls it is made along with the hint.
void ChatImageSlideshow::fadeHint(bool in)
{
    hintFade_->stop();
    hintFade_->setStartValue(swipeHint_->opacity());
    hintFade_->setEndValue(in ? 1.0 : 0.0);
    hintFade_->start();
}

// Runs once per firing of the single-shot timer. hintStep_ names the phase that has just ended;
// each case enters the next one and starts the timer for its length. The last fade leads to done,
// where the timer isn't started again, so the hint appears once per slideshow.
void ChatImageSlideshow::nextHintStep()
{
    switch (hintStep_) {
    case HintStep::waiting:
        hintStep_ = HintStep::fadingIn;
        isSwipeHintVisible_ = true;
        swipeHint_->show();
        swipeHint_->raise();
        fadeHint(true);
        hintTimer_->start(kHintFade);
        break;
    case HintStep::fadingIn:
        hintStep_ = HintStep::staying;
        hintTimer_->start(kHintStay);
        break;
    case HintStep::staying:
        hintStep_ = HintStep::fadingOut;
        fadeHint(false);
        hintTimer_->start(kHintFade);
        break;
    case HintStep::fadingOut:
        hintStep_ = HintStep::done;
        hintFade_->stop();
        isSwipeHintVisible_ = false;
        swipeHint_->hide();
        break;
    case HintStep::done:
        break;
    }
}

// Places the parts for the current hidden_. The bar and the strip rise together by a share of
// their joint height, and the counter sinks by the same share of its own: at 0.5, a joint height
// of 100 moves them up by 50. The gallery's place doesn't depend on hidden_, so the picture keeps
// its size while the bars slide.
void ChatImageSlideshow::layoutParts()
{
    const int top = SlideshowTopBar::kHeight + (thumbnails_ ? SlideshowThumbnails::kHeight : 0);
    const int bottom = counter_->sizeHint().height();
    // In a window lower than the bars and the counter together, the gallery gets no height rather
    // than a negative one.
    const int galleryHeight = std::max(0, height() - top - bottom);
    const int lift = int(std::round(top * hidden_));
    const int drop = int(std::round(bottom * hidden_));
    topBar_->setGeometry(0, -lift, width(), SlideshowTopBar::kHeight);
    if (thumbnails_) {
        thumbnails_->setGeometry(0, SlideshowTopBar::kHeight - lift, width(), SlideshowThumbnails::kHeight);
    }
    gallery_->setGeometry(0, top, width(), galleryHeight);
    if (swipeHint_) {
        swipeHint_->setGeometry(gallery_->geometry());
    }
    counter_->setGeometry(0, top + galleryHeight + drop, width(), bottom);
    // Slid out, the overlays take no presses or focus.
    const bool shown = hidden_ < 1;
    topBar_->setVisible(shown);
    if (thumbnails_) {
        thumbnails_->setVisible(shown);
    }
    counter_->setVisible(shown);
}

void ChatImageSlideshow::resizeEvent(QResizeEvent*)
{
    layoutParts();
}

void ChatImageSlideshow::showEvent(QShowEvent*)
{
    layoutParts();
    // Show events can come again, for instance after the window was minimised; scrolling the strip
    // and taking the focus belong to the first one only.
    if (!scrolledOnce_) {
        scrolledOnce_ = true;
        // After the first frame, once the strip has its width.
        QMetaObject::invokeMethod(this, &ChatImageSlideshow::scrollToCurrentThumbnail, Qt::QueuedConnection);
        gallery_->setFocus(Qt::OtherFocusReason);
    }
}

void ChatImageSlideshow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole widget, because the gallery doesn't grow into the space the bars leave when
    // they slide out.
    painter.fillRect(rect(), appTheme(this).components.mediaBackground);
}

} // namespace velmora
