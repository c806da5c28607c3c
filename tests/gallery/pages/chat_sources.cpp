// An answer's parts over stand-in answers whose sources live on another loopback site: the sources
// and papers chips, the reply preview, the typing bubble, the strip of source cards and the pictures'
// carousel under the pointer; the sources panel the chip opens; the picture viewer a picture opens.

#include "page_shots.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/responsive/responsive_scroll.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_agent_chip.h"
#include "features/chat/presentation/widgets/chat_reply_message.h"
#include "features/chat/presentation/widgets/chat_source_card.h"
#include "features/chat/presentation/widgets/chat_source_chip.h"
#include "features/chat/presentation/widgets/chat_source_images.h"
#include "features/chat/presentation/widgets/chat_sources.h"
#include "features/chat/presentation/widgets/chat_typing_indicator.h"
#include "features/chat/presentation/widgets/full_screen_image_viewer.h"
#include "features/chat/presentation/widgets/image_with_hover_effect.h"
#include "features/chat/presentation/widgets/source_picture.h"

#include "async.h"
#include "source_answers_bed.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace velmora::gallery {
namespace {

const QString kGroup = QStringLiteral("chat_sources");

void require(bool reached, const char* what)
{
    // The condition is worked out before the call, so a wait passed in has already ended here. A
    // missing viewer, for example, throws "chat sources shot: no viewer".
    if (!reached) {
        throw std::runtime_error(std::string("chat sources shot: ") + what);
    }
}

// Any status other than loading counts, so true does not prove that a picture was drawn. A
// carousel without pictures is settled at once.
bool settled(const ChatSourceImages* images)
{
    for (int i = 0; i < images->count(); ++i) {
        if (images->picture(i)->status() == ViewImage::Status::loading) {
            return false;
        }
    }
    return true;
}

// The order of the fields matters: both messages are made by answers, which must be constructed
// before them and is destroyed after them.
struct SourcesBed {
    test::SourceAnswersBed answers;
    Message twelve = answers.answerWith(12);
    Message five = answers.answerWith(5);
};

// Puts the valid picture addresses of all sources into one list, in source order. An index into
// the carousel therefore counts pictures, not sources: if the first source had two addresses,
// index 2 would be the first picture of the next source that has one.
ChatSourceImages* answerCarousel(const Message& answer, const std::shared_ptr<ImageLoader>& images, QWidget* parent)
{
    QStringList urls;
    for (const ChatSource& source : answer.sources) {
        urls += source.getValidImageUrls();
    }
    return new ChatSourceImages(urls, {.height = 120, .maxWidth = tokens::contentMedium, .images = images}, parent);
}

// The parts of two answers, as a bubble would hold them.
QWidget* partsColumn(SourcesBed& bed, ChatSourceImages** carousel)
{
    // Has no parent yet; the caller hands the column to a ResponsiveScroll. The carousel goes back
    // through the out parameter because stageParts has to wait on it.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, tokens::spaceLg, 0, tokens::spaceLg);
    layout->setSpacing(tokens::spaceLg);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    chips->addWidget(new ChatSourceChip(bed.twelve.sources, {}, {.images = bed.answers.images}, column));
    // The papers form of the chip: no sources, three articles and its own label. The panel factory
    // returns a bare widget, as this chip is not clicked here.
    chips->addWidget(new ChatSourceChip({}, {Article{.id = 1, .title = QStringLiteral("Managed retreat")},
                                             Article{.id = 2, .title = QStringLiteral("Discounting")},
                                             Article{.id = 3, .title = QStringLiteral("Flood damages")}},
                                        {.images = bed.answers.images,
                                         .papersPanel = [](const std::vector<Article>&) { return new QWidget; },
                                         .label = &ChatTexts::chatPapers},
                                        column));
    chips->addWidget(new ChatSourceChip({bed.five.sources.at(2)}, {}, {.images = bed.answers.images}, column));
    chips->addStretch(1);
    chips->addWidget(new ChatAgentChip(ChatAgent{.id = 2, .name = QStringLiteral("Web search"), .slug = QStringLiteral("search")}, column));
    layout->addLayout(chips);

    layout->addWidget(new ChatReplyMessage(QStringLiteral("Amina Diallo"),
                                           QStringLiteral("<p>How large should my <b>survey sample</b> be for 2 000 students, and "
                                                          "how do I plan for the ones who never answer? I would also like to "
                                                          "know how to report it in the methods section.</p>"),
                                           column));
    auto* typing = new ChatTypingIndicator(column);
    // Put at 500 ms and paused, so the bubble is pictured at the same moment on every run.
    typing->cycle().setCurrentTime(500);
    typing->cycle().pause();
    layout->addWidget(typing, 0, Qt::AlignLeft);

    auto* strip = new QWidget(column);
    auto* cards = new QHBoxLayout(strip);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(tokens::spaceSm);
    for (int i = 0; i < int(bed.five.sources.size()); ++i) {
        // Cards are numbered from 1 while the sources are indexed from 0, so the source at index 4
        // gets the number 5.
        cards->addWidget(new ChatSourceCard(i + 1, bed.five.sources.at(std::size_t(i)), strip));
    }
    auto* scroller = new QScrollArea(column);
    // The strip is handed over only after its layout is filled, since the scroll area takes the
    // widget's size at this point. The area owns the strip from here on.
    scroller->setWidget(strip);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFixedHeight(ChatSourceCard::kHeight + 2);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setAutoFillBackground(false);
    scroller->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroller);

    *carousel = answerCarousel(bed.twelve, bed.answers.images, column);
    layout->addWidget(*carousel);
    layout->addStretch(1);
    return column;
}

std::shared_ptr<void> stageParts(QWidget& window, bool hover)
{
    auto bed = std::make_shared<SourcesBed>();
    ChatSourceImages* carousel = nullptr;
    window.layout()->addWidget(new ResponsiveScroll(partsColumn(*bed, &carousel), tokens::contentMedium));
    // partsColumn has set the pointer by now, so the lambda may capture it by value.
    require(test::waitUntil([carousel] { return settled(carousel); }), "the pictures never came");
    if (hover) {
        QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
        // sendEvent delivers at once, so the carousel has handled the enter before its current
        // page is looked up. The page gets its own onEnter call, and its fade is moved straight to
        // kFadeMs instead of being left to run.
        QApplication::sendEvent(carousel, &enter);
        ImageWithHoverEffect* page = carousel->page(carousel->currentIndex());
        page->onEnter();
        page->fade().setCurrentTime(ImageWithHoverEffect::kFadeMs);
    }
    return bed;
}

std::shared_ptr<void> stagePanel(QWidget& window)
{
    auto bed = std::make_shared<SourcesBed>();
    auto* chip = new ChatSourceChip(bed->five.sources, {}, {.images = bed->answers.images});
    window.layout()->addWidget(chip);
    chip->click();
    // Read straight after the click with no wait between, so the chip has to open its panel within
    // click() itself.
    const QList<PresenterOverlay*> open = PresenterOverlay::openOver(&window);
    require(!open.isEmpty(), "the panel did not open");
    open.back()->settle();
    auto* panel = open.back()->findChild<ChatSources*>();
    require(panel != nullptr, "no sources panel");
    // A panel without a first carousel has nothing to wait for and passes.
    require(test::waitUntil([panel] { return !panel->carousel(0) || settled(panel->carousel(0)); }), "the panel's pictures never came");
    return bed;
}

std::shared_ptr<void> stageViewer(QWidget& window)
{
    auto bed = std::make_shared<SourcesBed>();
    auto* carousel = answerCarousel(bed->twelve, bed->answers.images, nullptr);
    window.layout()->addWidget(carousel);
    require(test::waitUntil([carousel] { return settled(carousel); }), "the pictures never came");
    // Index 3 is the fourth picture, so the twelve sources must give at least four valid
    // addresses. The wait below asks the viewer for the same index.
    carousel->openFullScreenImage(3);
    const QList<PresenterOverlay*> open = PresenterOverlay::openOver(&window);
    require(!open.isEmpty(), "the viewer did not open");
    open.back()->settle();
    auto* viewer = open.back()->findChild<FullScreenImageViewer*>();
    require(viewer != nullptr, "no viewer");
    require(test::waitUntil([viewer] { return viewer->picture(3)->status() != ViewImage::Status::loading; }),
            "the viewer's picture never came");
    return bed;
}

const std::vector<Brightness> kThemes = {Brightness::light, Brightness::dark};

const bool parts = addPageShot(kGroup, QStringLiteral("parts"),
                               {.stage = [](QWidget& window) { return stageParts(window, false); }, .themes = kThemes});
const bool hovered = addPageShot(kGroup, QStringLiteral("carousel_hovered"),
                                 {.stage = [](QWidget& window) { return stageParts(window, true); }, .themes = kThemes});
const bool panel = addPageShot(kGroup, QStringLiteral("panel"), {.stage = stagePanel, .themes = kThemes});
const bool viewer = addPageShot(kGroup, QStringLiteral("viewer"), {.stage = stageViewer, .themes = kThemes});

} // namespace
} // namespace velmora::gallery
