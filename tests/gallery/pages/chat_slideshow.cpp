// A message's pictures over the whole window, over an in-process stand-in: a picture still on its
// way, one that failed, a single picture, an album of ten opened at the sixth with its hint, the album
// with its overlays hidden; and the desktop's share options for an exported answer.

#include "page_shots.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/platform/desktop/desktop_share_service.h"
#include "features/chat/presentation/widgets/chat_image_slideshow.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_gallery.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_picture.h"
#include "features/chat/presentation/widgets/slideshow/slideshow_thumbnails.h"

#include "async.h"
#include "http/reply_gate.h"
#include "slideshow_testbed.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <stdexcept>

namespace velmora::gallery {
namespace {

// Raises an error with this page's prefix when a state was not reached, before the window can be
// taken in the wrong state.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("slideshow shot: ") + what);
    }
}

using Status = SlideshowPicture::Status;

PageShot shot(std::function<void(test::SlideshowTestbed&, QWidget&)> drive)
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<test::SlideshowTestbed>();
                    drive(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .themes = {Brightness::light, Brightness::dark}};
}

// Looks only at the page in view; the neighbouring pictures of an album may still be loading when
// this returns.
void waitForPicture(ChatImageSlideshow* slideshow, Status status)
{
    require(test::waitUntil([slideshow, status] { return slideshow->gallery()->currentPage()->status() == status; }),
            "the picture never reached its state");
}

const bool loading = addPageShot(QStringLiteral("chat_slideshow"), QStringLiteral("loading"),
                                 shot([](test::SlideshowTestbed& bed, QWidget& window) {
                                     // The gate is kept in the testbed and never opened by the
                                     // drive, so the picture stays on its way for as long as the
                                     // shot lasts.
                                     bed.heldPictures = std::make_shared<standin::ReplyGate>();
                                     // Has to be in place before the slideshow opens, because
                                     // opening it starts the requests that are to be held.
                                     bed.chat.standin.server().routes().deliverNext(
                                         QStringLiteral("/api/content/"), standin::Delivery::heldBy(bed.heldPictures), 50);
                                     ChatImageSlideshow* slideshow = bed.open(window, QStringLiteral("survey-board"));
                                     waitForPicture(slideshow, Status::loading);
                                 }));

const bool failed = addPageShot(QStringLiteral("chat_slideshow"), QStringLiteral("failed"),
                                shot([](test::SlideshowTestbed& bed, QWidget& window) {
                                    // No failure is arranged here; it comes from how the testbed
                                    // serves this file. Waiting for the failed status, not just
                                    // for the end of loading, makes the shot stop if the file ever
                                    // loads.
                                    waitForPicture(bed.open(window, QStringLiteral("scanned-consent-form")), Status::failed);
                                }));

const bool single = addPageShot(QStringLiteral("chat_slideshow"), QStringLiteral("one_picture"),
                                shot([](test::SlideshowTestbed& bed, QWidget& window) {
                                    waitForPicture(bed.open(window, QStringLiteral("field-site")), Status::loaded);
                                }));

const bool album = addPageShot(QStringLiteral("chat_slideshow"), QStringLiteral("many_pictures"),
                               shot([](test::SlideshowTestbed& bed, QWidget& window) {
                                   // The index counts from zero, so 5 opens the sixth picture.
                                   ChatImageSlideshow* slideshow = bed.open(window, QStringLiteral("transect"), 5);
                                   waitForPicture(slideshow, Status::loaded);
                                   // The timer is fired by hand, so the hint does not depend on
                                   // real time passing. The picture is waited for first, so the
                                   // hint comes over a loaded one.
                                   bed.hintTimer->fire();
                                   bed.hintTimer->fire();
                                   // The strip stops at 340 or at its own end, whichever is
                                   // nearer: with a maximum offset of 500 it rests at 340, with
                                   // one of 200 at 200. The comparison is exact, so the wait ends
                                   // when the scroll has arrived and not while it is close.
                                   require(test::waitUntil([slideshow] {
                                               return slideshow->thumbnails()->offset()
                                                   == std::min(340.0, slideshow->thumbnails()->maxOffset());
                                           }),
                                           "the strip never scrolled");
                                   QTest::qWait(600); // the hint's fade-in and the thumbnails' frames
                               }));

const bool hidden = addPageShot(QStringLiteral("chat_slideshow"), QStringLiteral("overlays_hidden"),
                                shot([](test::SlideshowTestbed& bed, QWidget& window) {
                                    ChatImageSlideshow* slideshow = bed.open(window, QStringLiteral("transect"), 2);
                                    waitForPicture(slideshow, Status::loaded);
                                    SlideshowGallery* gallery = slideshow->gallery();
                                    // A click in the middle of the gallery hides the overlays, as
                                    // a person would do it. The picture has loaded by then, so the
                                    // click does not land on a page still waiting.
                                    QTest::mouseClick(gallery, Qt::LeftButton, {}, gallery->rect().center());
                                    // Waits for the full value of 1; anything less means that the
                                    // overlays are still partly in view.
                                    require(test::waitUntil([slideshow] { return slideshow->overlayHidden() == 1; }),
                                            "the overlays never slid out");
                                }));

// The share options over a window, for an answer exported a moment before.
struct ShareBed {
    // Declared first so that it is destroyed last: the exported file stays on disk until the share
    // task has ended.
    QTemporaryDir folder;
    // The window belongs to the caller and may be gone before the bed, so it is held by a guarded
    // pointer.
    QPointer<QWidget> window;
    std::optional<QCoro::Task<Result<ShareOutcome>>> shown;

    // Closes whatever is open over the window and then awaits the share, in that order, because
    // the task waits for the options to be answered or closed. A share that has already finished
    // is not awaited again, and one that never started leaves the optional empty.
    ~ShareBed()
    {
        if (window) {
            for (PresenterOverlay* overlay : PresenterOverlay::openOver(window)) {
                overlay->close();
            }
        }
        if (shown && !shown->isReady()) {
            test::await(std::move(*shown));
        }
    }
};

const bool share = addPageShot(
    QStringLiteral("chat_slideshow"), QStringLiteral("share_dialog"),
    {.stage =
         [](QWidget& window) {
             auto bed = std::make_shared<ShareBed>();
             bed->window = &window;
             const QString file = QDir(bed->folder.path()).filePath(QStringLiteral("Choosing_a_sample_2026-03-07.pdf"));
             QFile pdf(file);
             // Opening and writing are checked together, so a folder that cannot be written to
             // stops the shot here. The content is only a header and an end mark, as the shot
             // shares the file and does not show its pages.
             require(pdf.open(QIODevice::WriteOnly) && pdf.write("%PDF-1.4\n%%EOF\n") > 0, "no file to share");
             // Closed before sharing, so that the bytes are on disk and no longer in the QFile's
             // buffer.
             pdf.close();
             // Only the language is compared, so any French locale gets the French text and every
             // other one the English.
             const bool french = window.locale().language() == QLocale::French;
             const QString text = french
                 ? QStringLiteral("Découvrez ce rapport généré par Velmora\u00a0: Choosing_a_sample_2026-03-07")
                 : QStringLiteral("Check out this report generated by Velmora: Choosing_a_sample_2026-03-07");
             auto service = std::make_shared<DesktopShareService>();
             // Not awaited here, since the share would wait for a choice that nobody makes in a
             // shot. The bed holds the task and its destructor ends it.
             bed->shown.emplace(service->share(
                 &window, {.text = text, .subject = text, .files = {file}, .mimeTypes = {QStringLiteral("application/pdf")}}));
             // Also guards the line below, as taking the last overlay of an empty list is not
             // allowed.
             require(test::waitUntil([&window] { return !PresenterOverlay::openOver(&window).isEmpty(); }),
                     "the share options never opened");
             PresenterOverlay::openOver(&window).back()->settle();
             return std::shared_ptr<void>(bed);
         },
     .themes = {Brightness::light, Brightness::dark}});

} // namespace
} // namespace velmora::gallery
