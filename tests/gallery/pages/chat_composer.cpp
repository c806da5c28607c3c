// The composer under a conversation as a person meets it, over an in-process stand-in: with each of
// the assistant's agents, with files (a picture, an uploaded document and one still uploading), while
// the bus reconnects, while the assistant works, on a narrow window, and with its agent picker, file
// sheet and emoji panel open.

#include "page_shots.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/snackbars/flushbar_view.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_text_button.h"
#include "core/data/paging_controller.h"
#include "discuss/plan_change.h"
#include "features/chat/presentation/pages/chat_room_page.h"
#include "features/chat/presentation/widgets/chat_file_sheet.h"
#include "features/chat/presentation/widgets/chat_input.h"
#include "features/chat/presentation/widgets/emoji/chat_emoji_picker.h"
#include "http/reply_gate.h"
#include "records/record_store.h"

#include "async.h"
#include "chat_room_testbed.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// Ends a shot that did not reach its moment, with the step named in the message, so that a
// half-driven page is not rendered as if it were the right one.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("chat composer shot: ") + what);
    }
}

// Holds what one conversation needs, and drives the composer in it. open() or openAssistant() has
// to run first, since composer() and the helpers built on it go through `page`, which is null
// until then.
struct ComposerBed {
    test::ChatRoomTestbed chat;
    QTemporaryDir files;
    // Null except in the shot that holds an upload back; the destructor uses it to tell whether
    // there is something to let go.
    std::shared_ptr<standin::ReplyGate> heldUpload;
    // The page belongs to the window, so this pointer turns null by itself when the window deletes
    // it.
    QPointer<ChatRoomPage> page;

    ~ComposerBed()
    {
        if (heldUpload) {
            heldUpload->open();
            test::waitUntil([this] { return !page || !page->composer()->files().hasUploadRunning(); });
        }
    }

    ChatInput* composer() const { return page->composer(); }

    // Opens the conversation and returns once it can be pictured and driven: the list is visible,
    // its first page is no longer loading, no graphics effect is left on it and the composer
    // shows. With the assistant the agents must have arrived too, as selectAgent() would otherwise
    // search an empty list and change nothing.
    void open(QWidget& window, ChatRoomArguments arguments)
    {
        page = chat.open(window, std::move(arguments));
        require(test::waitUntil([this] {
                    return page->messageList()->isVisible()
                        && page->state().pagingController().status() != PagingStatus::loadingFirstPage
                        && !page->messageList()->listView()->graphicsEffect() && page->composer()->isVisible()
                        && (!page->state().arguments().isBot || !page->state().agents().empty());
                }),
                "the conversation never showed");
    }

    void openAssistant(QWidget& window)
    {
        standin::changePlan(chat.standin.server().records(), chat.standin.server().bus(), chat.partnerId, "max");
        test::await(chat.configuration->loadConfigurations());
        open(window, {.isBot = true});
    }

    // Picks an agent through the page's state, without opening the picker. A slug that no agent
    // has leaves the selection as it was and raises no error.
    void selectAgent(const QString& slug)
    {
        for (const ChatAgent& agent : page->state().agents()) {
            if (agent.slug == slug) {
                page->state().updateAgent(agent);
            }
        }
    }

    // Writes a file of exactly `size` filler bytes and returns its full path; 12'288, for example,
    // makes 12 KiB (12 x 1024). The name alone makes it look like a document. A name used again in
    // the same bed overwrites the earlier file, and the folder goes with the bed.
    QString file(const QString& name, qint64 size)
    {
        QFile out(files.filePath(name));
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray(size, 'x'));
        // `out` is closed, and its buffer written out, as it leaves scope here, so the file is
        // complete when the caller has the path.
        return out.fileName();
    }

    // Draws a small landscape and saves it as a real PNG, so that there is an image to decode for
    // a preview. The gradient covers the whole area, which matters because a new QImage starts
    // with undefined pixels.
    QString picture(const QString& name)
    {
        QImage image(320, 240, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 240);
        sky.setColorAt(0, QColor(0x4F, 0x8F, 0xD8));
        sky.setColorAt(1, QColor(0xF4, 0xC2, 0x7A));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(QColor(0x2E, 0x5E, 0x3A));
        painter.setPen(Qt::NoPen);
        // The centre lies 60 below the lower edge (300 against 240) and the vertical radius is
        // 120, so the top of the hill is at y = 180. With a horizontal radius of 260 it runs past
        // both sides, meeting them at about y = 205.
        painter.drawEllipse(QPoint(160, 300), 260, 120);
        // Painting has to end before the image is saved, while the painter still has it as its
        // device.
        painter.end();
        const QString path = files.filePath(name);
        image.save(path, "PNG");
        return path;
    }

    // Picks files as a person does, through the sheet, with `answer` standing for the paths chosen
    // in the system's dialog. It returns when the pick has ended, which is earlier than the end of
    // the uploads: callers that need those finished wait for hasUploadRunning() themselves.
    void pick(ChatComposerFiles::PickKind kind, const QStringList& answer)
    {
        // A sheet still closing from an earlier pick would satisfy the wait for the new one below,
        // and the click would land on the old sheet.
        require(test::waitUntil([this] { return composer()->fileSheet() == nullptr; }), "a file sheet stayed open");
        // Queued before the sheet opens, so the answer is there when the click on an entry asks
        // for it.
        chat.filePicker->answers.push_back(answer);
        composer()->showFilePicker();
        require(test::waitUntil([this] { return composer()->fileSheet() != nullptr; }), "the file sheet never opened");
        ChatFileSheet* sheet = composer()->fileSheet();
        if (kind == ChatComposerFiles::PickKind::gallery) {
            QTest::mouseClick(sheet->galleryButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(sheet->documentsEntry(), Qt::LeftButton);
        }
        // Waits on isUploading(), not on hasUploadRunning(): with a reply held back the upload
        // goes on running, and a wait for its end would not be met.
        require(test::waitUntil([this] { return !composer()->files().isUploading() && composer()->fileSheet() == nullptr; }),
                "the pick never ended");
    }

    // Sends real key events, so the field reacts as it does to typing; the "@" of the caret picker
    // shot depends on this.
    void typeText(const QString& text) const { QTest::keyClicks(composer()->field(), text); }

    // Called once a sheet, picker or panel is known to be open, so that the picture shows it at
    // rest. It touches just the overlays open at the time of the call.
    static void settle(QWidget& window)
    {
        for (PresenterOverlay* overlay : PresenterOverlay::openOver(&window)) {
            overlay->settle();
        }
    }
};

PageShot shot(std::function<void(ComposerBed&, QWidget&)> drive, std::vector<QSize> sizes = {QSize(900, 700), QSize(2560, 1440)})
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<ComposerBed>();
                    drive(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .sizes = std::move(sizes),
            .themes = {Brightness::light, Brightness::dark}};
}

// The lambda keeps the pointer and not a copy of the text, and it runs long after registration, so
// `slug` has to be a string literal or something else that lives as long as the registry.
PageShot agentShot(const char* slug)
{
    return shot([slug](ComposerBed& bed, QWidget& window) {
        bed.openAssistant(window);
        bed.selectAgent(QString::fromLatin1(slug));
    });
}

const bool chatAgent = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("agent_chat"), agentShot("chat"));
const bool searchAgent = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("agent_search"), agentShot("search"));
const bool researchAgent = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("agent_research"), agentShot("research"));
// The shot's name and the agent's slug differ here; the slug is what selectAgent() compares.
const bool paperAgent = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("agent_papers"), agentShot("nerith"));

const bool uploads = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("uploads"), shot([](ComposerBed& bed, QWidget& window) {
    bed.open(window, {.uuid = bed.chat.uuidOf(bed.chat.directChannelWithOther())});
    bed.pick(ChatComposerFiles::PickKind::documents,
             {bed.file(QStringLiteral("Literature review.pdf"), 182'000), bed.file(QStringLiteral("survey results.xlsx"), 12'288)});
    // Both documents must be through before the gate is set up. The gate applies to the next reply
    // on the upload route, so a document still on its way could be held in place of the picture.
    require(test::waitUntil([&bed] { return !bed.composer()->files().hasUploadRunning(); }), "the uploads never ended");
    bed.heldUpload = std::make_shared<standin::ReplyGate>();
    bed.chat.standin.server().routes().deliverNext(QStringLiteral("/api/mail/attachment/upload"),
                                                   standin::Delivery::heldBy(bed.heldUpload));
    // Goes out third and meets the gate, so two finished files and one still uploading stand side
    // by side.
    bed.pick(ChatComposerFiles::PickKind::gallery, {bed.picture(QStringLiteral("field site.png"))});
    // Makes sure that the picture's upload is under way, since pick() may return before it has
    // begun.
    require(test::waitUntil([&bed] { return bed.composer()->files().hasUploadRunning(); }), "the upload never started");
    bed.typeText(QStringLiteral("Here are the files from Tuesday"));
    // The picture is of the moment after the documents' toast has gone, with the composer in full view.
    for (FlushbarView* toast : ToastStack::of(&window)->shown()) {
        toast->hide();
    }
}));

const bool reconnecting = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("reconnecting"),
                                      shot([](ComposerBed& bed, QWidget& window) {
                                          bed.open(window, {.uuid = bed.chat.uuidOf(bed.chat.directChannelWithOther())});
                                          // Starts from a copy of the current inputs and changes
                                          // the socket status alone, so the rest of the composer
                                          // stays as the page set it. The real connection is left
                                          // untouched.
                                          ChatInput::Inputs inputs = bed.composer()->inputs();
                                          inputs.socketStatus = SocketStatus::connecting;
                                          bed.composer()->setInputs(inputs);
                                      }));

const bool disabled = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("disabled"), shot([](ComposerBed& bed, QWidget& window) {
    bed.openAssistant(window);
    // The text goes in before the composer is disabled, while the field still takes keys.
    bed.typeText(QStringLiteral("And what about the second question?"));
    ChatInput::Inputs inputs = bed.composer()->inputs();
    inputs.isEnabled = false;
    bed.composer()->setInputs(inputs);
}));

const bool narrow = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("narrow"), shot(
                                    [](ComposerBed& bed, QWidget& window) {
                                        bed.openAssistant(window);
                                        bed.selectAgent(QStringLiteral("search"));
                                    },
                                    {QSize(700, 700)}));

const bool narrowFocused = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("narrow_focused"), shot(
                                           [](ComposerBed& bed, QWidget& window) {
                                               bed.open(window, {.uuid = bed.chat.uuidOf(bed.chat.directChannelWithOther())});
                                               bed.pick(ChatComposerFiles::PickKind::documents,
                                                        {bed.file(QStringLiteral("draft chapter.docx"), 64'000)});
                                               // pick() returns when the pick has ended, not the
                                               // upload, so without this wait the file could be
                                               // pictured with its progress still showing.
                                               require(test::waitUntil([&bed] { return !bed.composer()->files().hasUploadRunning(); }),
                                                       "the upload never ended");
                                               // The key events below go straight to the field and
                                               // would not focus it, so the focused look needs this
                                               // call.
                                               bed.composer()->field()->setFocus();
                                               bed.typeText(QStringLiteral("Chapter two"));
                                           },
                                           {QSize(700, 700)}));

const bool agentPicker = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("agent_picker"), shot([](ComposerBed& bed, QWidget& window) {
    bed.openAssistant(window);
    // Opens the picker by its button; the next shot reaches the same picker from the text.
    QTest::mouseClick(bed.composer()->agentButton(), Qt::LeftButton);
    require(test::waitUntil([&bed] { return bed.composer()->agentPicker() != nullptr; }), "the agent picker never opened");
    ComposerBed::settle(window);
}));

const bool mentionPicker = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("agent_picker_at_caret"),
                                       shot([](ComposerBed& bed, QWidget& window) {
                                           bed.openAssistant(window);
                                           // Ends on "@" with nothing after it, so the picker
                                           // opens at the caret with no search text typed yet.
                                           bed.typeText(QStringLiteral("Compare these with @"));
                                           require(test::waitUntil([&bed] { return bed.composer()->agentPicker() != nullptr; }),
                                                   "the agent picker never opened");
                                           ComposerBed::settle(window);
                                       }));

const bool fileSheet = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("file_sheet"), shot([](ComposerBed& bed, QWidget& window) {
    bed.open(window, {.uuid = bed.chat.uuidOf(bed.chat.directChannelWithOther())});
    // Clicks the attach button itself, where pick() calls showFilePicker(). No answer is queued
    // because no entry of the sheet is chosen.
    QTest::mouseClick(bed.composer()->attachButton(), Qt::LeftButton);
    require(test::waitUntil([&bed] { return bed.composer()->fileSheet() != nullptr; }), "the file sheet never opened");
    ComposerBed::settle(window);
}));

const bool emojiPanel = addPageShot(QStringLiteral("chat_composer"), QStringLiteral("emoji_panel"), shot([](ComposerBed& bed, QWidget& window) {
    bed.open(window, {.uuid = bed.chat.uuidOf(bed.chat.directChannelWithOther())});
    QTest::mouseClick(bed.composer()->emojiButton(), Qt::LeftButton);
    require(test::waitUntil([&bed] { return bed.composer()->emojiPicker() != nullptr; }), "the emoji panel never opened");
    // Settled before the click below, so that the category button is in its final place when the
    // mouse event is sent.
    ComposerBed::settle(window);
    // Chooses the category outright, so the picture does not depend on the section the panel opens
    // with.
    QTest::mouseClick(bed.composer()->emojiPicker()->categoryButton(EmojiCategory::smileys), Qt::LeftButton);
}));

} // namespace
} // namespace velmora::gallery
