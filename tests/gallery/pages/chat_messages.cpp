// Message bubbles over the stand-in's conversations: people's messages (a reply, one's own, a failed
// one with Retry, an edited one), picture layouts, file rows, the assistant's side (a pending question,
// an answer with its sources, actions and related questions, an answer whose sources show their
// pictures), and the pinned messages view with messages and empty.

#include "page_shots.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_full_screen_modal.h"
#include "core/responsive/responsive_scroll.h"
#include "core/theme/tokens.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/export/answer_exports.h"
#include "features/chat/presentation/widgets/chat_source_images.h"
#include "features/chat/presentation/widgets/source_picture.h"
#include "features/chat/presentation/widgets/message/chat_message.h"
#include "features/chat/presentation/widgets/message/chat_message_pictures.h"
#include "features/chat/presentation/widgets/message/chat_picture_tile.h"
#include "features/chat/presentation/widgets/message/chat_pinned_messages.h"

#include "discuss/assistant_answers.h"
#include "l10n/l10n_helper.h"

#include "async.h"
#include "slideshow_testbed.h"
#include "source_answers_bed.h"

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <any>
#include <stdexcept>

namespace velmora::gallery {
namespace {

// Stops the shot with a runtime_error when a condition did not hold, so that a half-built window
// is never taken for a finished one. The prefix tells these shots from those of the neighbouring
// pages, whose helpers have the same name.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("chat messages shot: ") + what);
    }
}

// Everything one shot keeps alive behind its window. shot() makes one for each staging and hands
// it to the drive, which reads messages through direct(), directText() or fieldsOf() and gives
// dependencies() to the widgets it builds. The members are declared in a needed order: exports
// reads slides in its initializer, and slides is destroyed after the members below it.
struct MessagesBed {
    test::SlideshowTestbed slides;
    std::vector<Message> assistant;
    // Set only by the shots that open the pinned view; for the others it stays empty and the
    // destructor has nothing to await.
    std::optional<QCoro::Task<std::any>> pinned;
    // A guarded pointer, because the window may delete the view before the bed goes; it then reads
    // as null and the destructor leaves the overlay alone.
    QPointer<ChatPinnedMessages> pinnedView;
    // The lambda captures its own copy of the folder's path, so it does not reach back into the
    // bed when an export asks for the folder. A later change of the folder in slides would not be
    // seen here.
    std::shared_ptr<AnswerExports> exports = std::make_shared<AnswerExports>(AnswerExports::Dependencies{
        .downloadFolder = [path = slides.downloadFolder.path()]() -> Result<QString> { return path; }});

    ~MessagesBed()
    {
        // The view is tested before the lookup, so PresenterOverlay::of is not asked about a
        // deleted view. A view without an overlay is passed over as well.
        if (PresenterOverlay* overlay = pinnedView ? PresenterOverlay::of(pinnedView) : nullptr) {
            overlay->close();
        }
        if (pinned) {
            test::await(std::move(*pinned));
        }
    }

    // Each call fills a new struct from the same shared bed, so the bubbles of a column and the
    // pinned view work with one exporter and one service.
    ChatMessage::Dependencies dependencies() const
    {
        return {.images = slides.images,
                .downloads = slides.downloads,
                .serverAddress = slides.chat.service->baseUrl(),
                .server = slides.chat.service,
                .exports = exports};
    }

    // Turns a stored message into what a bubble binds. With isBot false, the agent, sources,
    // articles and related questions keep their defaults; with isBot true, the quoted parent is
    // left out. The shots then change single fields on the copy they get back.
    ChatMessageFields fieldsOf(const Message& message, bool isBot = false) const
    {
        ChatMessageFields fields;
        fields.id = message.id;
        fields.text = message.body.value_or(QString());
        // A message counts as one's own when its author is the signed-in partner. One without an
        // author is treated as someone else's, and the check on the pointer keeps the id from
        // being read in that case.
        fields.isMe = message.author && message.author->id == slides.chat.partnerId;
        fields.isSent = true;
        // A fixed time instead of the message's own date, so the picture does not change from run
        // to run.
        fields.time = QStringLiteral("10:42 AM");
        fields.authorName = message.author ? message.author->name : std::nullopt;
        // Replaces the stored author's name, whatever it is, so one's own bubbles carry the same
        // name in each shot.
        if (fields.isMe) {
            fields.authorName = QStringLiteral("Amara Ndiaye");
        }
        fields.attachments = message.attachments;
        // The edited state is read from the marker class inside the body's markup. A message
        // without a body counts as not edited.
        fields.isEdited = message.body && message.body->contains(QStringLiteral("o-mail-Message-edited"));
        fields.isBot = isBot;
        // One's own question in the assistant conversation is also built with isBot true, but isMe
        // keeps it out of here, so it gets neither the assistant's name nor any sources.
        if (isBot && !fields.isMe) {
            fields.authorName = QStringLiteral("Ovik");
            fields.agentType = message.agent;
            fields.sources = message.sources;
            fields.articles = message.articles;
            fields.followUpQuestions = message.followUpQuestions;
        }
        // The parent's author can be missing even when the parent is there; the quote then has a
        // text and no name.
        if (message.parentMessage && !isBot) {
            fields.parentText = message.parentMessage->body;
            fields.parentAuthorName = message.parentMessage->author ? message.parentMessage->author->name : std::nullopt;
        }
        return fields;
    }

    // Finds the first message whose first attachment starts with the stem. Later attachments are
    // not compared, so an album has to be asked for by the name of its opening file.
    ChatMessageFields direct(const QString& stem) const
    {
        for (const Message& message : slides.messages) {
            if (!message.attachments.empty() && message.attachments.front().name.startsWith(stem)) {
                return fieldsOf(message);
            }
        }
        throw std::runtime_error("chat messages shot: no message with files named " + stem.toStdString());
    }

    // Finds the first message whose body contains the words. The search is case-sensitive and runs
    // over the stored markup, so words with a tag between them do not match, and a shorter phrase
    // can hit an earlier message: "Question 7" is also found in "Question 70".
    ChatMessageFields directText(const QString& words) const
    {
        for (const Message& message : slides.messages) {
            if (message.body && message.body->contains(words)) {
                return fieldsOf(message);
            }
        }
        throw std::runtime_error("chat messages shot: no message saying " + words.toStdString());
    }
};

// An answer whose web sources show their pictures, over a second site serving them.
struct CarouselBed {
    // Declared first because the answer and the exporter below are both initialized from it.
    test::SourceAnswersBed answers;
    Message answer = answers.answerWith(4);
    std::shared_ptr<AnswerExports> exports = std::make_shared<AnswerExports>(AnswerExports::Dependencies{
        .downloadFolder = [path = answers.cache.path()]() -> Result<QString> { return path; }});

    // Sets no downloads, unlike the set in MessagesBed; that member keeps its default here.
    ChatMessage::Dependencies dependencies() const
    {
        return {.images = answers.images,
                .serverAddress = answers.bed.service->baseUrl(),
                .server = answers.bed.service,
                .exports = exports};
    }
};

// Tells whether any attachment tile or source picture of the bubble is still on its way. Only the
// loading status counts, so a picture that failed is settled too and does not hold up the shot. A
// bubble with neither tiles nor a carousel is never loading.
bool loading(const ChatMessage& bubble)
{
    if (bubble.pictures()) {
        for (ChatPictureTile* tile : bubble.pictures()->tiles()) {
            if (tile->status() == ViewImage::Status::loading) {
                return true;
            }
        }
    }
    if (const ChatSourceImages* carousel = bubble.sourceImages()) {
        for (int index = 0; index < carousel->count(); ++index) {
            if (carousel->picture(index)->status() == ViewImage::Status::loading) {
                return true;
            }
        }
    }
    return false;
}

// The bubbles in a column of the conversation's width, over the window; every picture settled.
void showBubbles(QWidget& window, const ChatMessage::Dependencies& dependencies, std::vector<ChatMessageFields> messages)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, int(tokens::spaceLg), 0, int(tokens::spaceLg));
    std::vector<ChatMessage*> bubbles;
    for (ChatMessageFields& fields : messages) {
        auto* bubble = new ChatMessage(dependencies, column);
        // The fields are moved out of the vector, which is this function's own copy, so a caller's
        // fields stay as they were.
        bubble->bind(std::move(fields));
        layout->addWidget(bubble);
        bubbles.push_back(bubble);
    }
    // Takes up the height left under the last bubble; without it the layout would spread the spare
    // room among the bubbles.
    layout->addStretch(1);
    auto* scroll = new ResponsiveScroll(column, tokens::contentMedium);
    // A window with a layout takes the scroll as one more item. A bare window has it laid over its
    // current rectangle once, and nothing here follows a later resize.
    if (window.layout()) {
        window.layout()->addWidget(scroll);
    } else {
        scroll->setParent(&window);
        scroll->setGeometry(window.rect());
    }
    // Needed after setParent, which hides a widget as it changes its parent.
    scroll->show();
    // The raw pointers stay valid because the column owns the bubbles. A column of text alone
    // passes at the first check.
    require(test::waitUntil([&] { return std::ranges::none_of(bubbles, [](ChatMessage* bubble) { return loading(*bubble); }); }),
            "the pictures never settled");
}

// Wraps a drive into a shot for both themes. Each staging builds a new bed, so nothing carries
// over from one to the next. The returned shared_ptr<void> still knows how to destroy a
// MessagesBed, so its destructor runs when the last holder lets go, and a drive that throws has
// its bed cleaned up on the way out.
PageShot shot(std::function<void(MessagesBed&, QWidget&)> drive)
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<MessagesBed>();
                    drive(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .themes = {Brightness::light, Brightness::dark}};
}

// The constant is there for its initializer, which registers the shot during static
// initialization. The drive itself runs later, when the stage is called with a window. The other
// constants below work the same way.
const bool people = addPageShot(
    QStringLiteral("chat_messages"), QStringLiteral("people"), shot([](MessagesBed& bed, QWidget& window) {
        ChatMessageFields reply = bed.directText(QStringLiteral("Question 7"));
        // The quote is written here instead of being taken from a parent message, so the shot
        // shows a reply whether or not the stored message has one.
        reply.parentText = QStringLiteral("<p>Hi Louis! Did you get the survey draft?</p>");
        reply.parentAuthorName = QStringLiteral("Amara Ndiaye");
        ChatMessageFields failed = bed.directText(QStringLiteral("split it in two"));
        failed.isFailed = true;
        // An empty handler is enough, since nothing in the shot presses Retry.
        failed.onResend = [](qint64) {};
        showBubbles(window, bed.dependencies(),
                    {bed.directText(QStringLiteral("survey draft")), reply, failed,
                     bed.directText(QStringLiteral("not Tuesday"))});
    }));

const bool pictures = addPageShot(QStringLiteral("chat_messages"), QStringLiteral("pictures"),
                                  shot([](MessagesBed& bed, QWidget& window) {
                                      showBubbles(window, bed.dependencies(),
                                                  {bed.direct(QStringLiteral("interview-notes")),
                                                   bed.direct(QStringLiteral("site-visit")),
                                                   bed.direct(QStringLiteral("survey-board"))});
                                  }));

const bool onePicture = addPageShot(QStringLiteral("chat_messages"), QStringLiteral("one_picture_and_files"),
                                    shot([](MessagesBed& bed, QWidget& window) {
                                        // The same message is shown twice, as received and as
                                        // one's own. Only the side and the name are changed on the
                                        // copy, so a difference between the two bubbles comes from
                                        // isMe and not from the files.
                                        ChatMessageFields own = bed.direct(QStringLiteral("codebook"));
                                        own.isMe = true;
                                        own.authorName = QStringLiteral("Amara Ndiaye");
                                        showBubbles(window, bed.dependencies(),
                                                    {bed.direct(QStringLiteral("codebook")), own,
                                                     bed.direct(QStringLiteral("field-site")),
                                                     bed.direct(QStringLiteral("scanned-consent-form"))});
                                    }));

const bool assistant = addPageShot(
    QStringLiteral("chat_messages"), QStringLiteral("assistant"), shot([](MessagesBed& bed, QWidget& window) {
        // The question and the answer both have to be among the twenty messages asked for;
        // otherwise the check after the loop stops the shot.
        const auto page = test::await(bed.slides.chat.repository->getMessages(bed.slides.chat.botChannel(), Json{{"limit", 20}}));
        require(page.has_value(), "the assistant conversation did not load");
        std::optional<ChatMessageFields> answer;
        std::optional<ChatMessageFields> question;
        for (const Message& message : *page) {
            // Takes the first message that has both sources and related questions. The loop runs
            // on to the end because the question may come after the answer, and the two optionals
            // keep the first match of each.
            if (!answer && !message.sources.empty() && !message.followUpQuestions.isEmpty()) {
                answer = bed.fieldsOf(message, true);
                // Keeps at most three sources. The minimum matters because resize can also grow:
                // five sources are cut to three, while two stay two instead of gaining a blank
                // third.
                answer->sources.resize(std::min<std::size_t>(answer->sources.size(), 3));
                for (ChatSource& source : answer->sources) {
                    source.imageUrls.clear(); // their cards, not the carousel
                }
            } else if (!question && message.author && message.author->id == bed.slides.chat.partnerId) {
                question = bed.fieldsOf(message, true);
                // Overrides the sent state that fieldsOf gives every message, so a stored question
                // looks like one still waiting for its answer.
                question->isPending = true;
                question->isSent = false;
            }
        }
        // Has to come before the optionals are read below, as either may be empty.
        require(answer && question, "no answer with sources and questions");
        // The question is placed above the answer, in whatever order the two came from the
        // repository.
        showBubbles(window, bed.dependencies(), {*question, *answer});
    }));

const bool sourcePictures = addPageShot(
    QStringLiteral("chat_messages"), QStringLiteral("source_pictures"),
    {.stage =
         [](QWidget& window) {
             // Staged without shot(), whose drive works on a MessagesBed; this one needs the bed
             // with the second site.
             auto bed = std::make_shared<CarouselBed>();
             // The text and the related questions follow the window's language, while the sources
             // come from the bed's own answer, because those are the ones with pictures to load.
             const standin::AssistantAnswer& written =
                 standin::assistantAnswers(l10n(&window).localeName().toStdString()).front();
             ChatMessageFields fields;
             fields.id = bed->answer.id;
             fields.text = QString::fromStdString(written.markdown);
             fields.time = QStringLiteral("10:43 AM");
             fields.isSent = true;
             fields.isBot = true;
             fields.authorName = QStringLiteral("Ovik");
             fields.agentType = ChatAgent{.id = 3, .name = QStringLiteral("Research"), .slug = QStringLiteral("research")};
             fields.sources = bed->answer.sources;
             for (const std::string& question : written.followUps) {
                 fields.followUpQuestions.push_back(QString::fromStdString(question));
             }
             // Returns only once the carousel's pictures have settled as well, since loading()
             // looks at them too.
             showBubbles(window, bed->dependencies(), {fields});
             return std::shared_ptr<void>(bed);
         },
     .themes = {Brightness::light, Brightness::dark}});

const bool pinned = addPageShot(
    QStringLiteral("chat_messages"), QStringLiteral("pinned"), shot([](MessagesBed& bed, QWidget& window) {
        const qint64 channel = bed.slides.chat.botChannel();
        // Null when the chat's user state is not a signed-in one; the view then gets no user.
        const auto* signedIn = bed.slides.chat.users->stateAs<AppUserSignedIn>();
        const auto held = test::await(bed.slides.chat.repository->getPinnedMessages(channel));
        // An empty list would give the same picture as the pinned_empty shot and hide that the
        // data is gone.
        require(held.has_value() && !held->empty(), "no pinned messages");
        auto* view = new ChatPinnedMessages(
            {.messages = *held, .user = signedIn ? std::optional<User>(signedIn->user) : std::nullopt,
             .channel = ChatChannel{.id = channel}},
            bed.slides.chat.chat, bed.dependencies());
        // Stored before the modal opens, so that the destructor can find and close the overlay
        // even if a check below throws.
        bed.pinnedView = view;
        // The task is kept in the bed instead of being awaited here, because the view has to stay
        // open while the picture is taken.
        bed.pinned.emplace(vFullScreenModal(&window, view));
        require(test::waitUntil([view] { return view->isVisible(); }), "the pinned view never showed");
        // Looked up only after the view is visible, since it is the modal that puts the view into
        // an overlay.
        if (PresenterOverlay* overlay = PresenterOverlay::of(view)) {
            overlay->settle();
        }
    }));

const bool pinnedEmpty = addPageShot(
    QStringLiteral("chat_messages"), QStringLiteral("pinned_empty"), shot([](MessagesBed& bed, QWidget& window) {
        auto* view = new ChatPinnedMessages({.channel = ChatChannel{.id = bed.slides.chat.directChannelWithOther()}},
                                            bed.slides.chat.chat, bed.dependencies());
        bed.pinnedView = view;
        bed.pinned.emplace(vFullScreenModal(&window, view));
        require(test::waitUntil([view] { return view->isVisible(); }), "the pinned view never showed");
        if (PresenterOverlay* overlay = PresenterOverlay::of(view)) {
            overlay->settle();
        }
    }));

} // namespace
} // namespace velmora::gallery
