// The conversation's composer over the stand-in: typing notices as the other person hears them, Enter
// and the send button by case, a send the conversation refuses, the "@" agent picker and its order,
// files picked, compressed, uploaded one by one (held, failed, from another conversation, removed)
// and the message that carries them, and the narrow window's shares of the height.

#include "features/chat/presentation/pages/chat_room_page.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/providers/preferences.h"
#include "core/common/snackbars/toast.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_text_button.h"
#include "core/theme/contrast.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "dependency_injection/service_locator.h"
#include "discuss/plan_change.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/widgets/chat_agent_picker.h"
#include "features/chat/presentation/widgets/chat_composer_icons.h"
#include "features/chat/presentation/widgets/chat_file_sheet.h"
#include "features/chat/presentation/widgets/chat_file_tile.h"
#include "features/chat/presentation/widgets/chat_input.h"
#include "features/chat/presentation/widgets/chat_send_button.h"
#include "http/reply_gate.h"
#include "records/record_store.h"

#include "accessibility_check.h"
#include "async.h"
#include "chat_room_testbed.h"
#include "fakes/recording_toast_presenter.h"
#include "gate.h"
#include "themed_window.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// A file dialog that answers only when the test opens its gate: a pick under way.
class HeldFilePicker final : public FilePicker {
public:
    // Suspends until the gate opens and then returns the answer. A test that leaves the answer
    // empty ends the pick like a cancelled dialog.
    QCoro::Task<QStringList> pickFiles(QWidget*, FilePickerRequest) override
    {
        co_await qCoro(&gate, &Gate::opened);
        co_return answer;
    }
    Gate gate;
    QStringList answer;
};

class ChatComposerTest : public ::testing::Test {
protected:
    ChatComposerTest()
    {
        // Settings go to a file in the temporary folder, so a test neither reads nor changes those
        // of the machine.
        Preferences::useFile(files.filePath(QStringLiteral("preferences.ini")));
        // Toasts are looked up through the service locator, which is global; the destructor has to
        // clear it again or the next test would find this test's presenter.
        sl().registerSingleton<ToastPresenter>(toasts);
        // The observers record the request's parameters as they reach the server. A held or failed
        // reply therefore still leaves its request in the list.
        bed.standin.server().routes().observe("mail/message/post", [this](const standin::Json& params) { posts.push_back(params); });
        bed.standin.server().routes().observe("mail/attachment/upload",
                                              [this](const standin::Json& params) { uploads.push_back(params); });
    }
    // This body runs before the members are destroyed, so the preferences let go of their file
    // while the temporary folder still exists.
    ~ChatComposerTest() override
    {
        sl().reset();
        Preferences::useFile({});
    }

    // Opens the page and returns its composer once it can be typed into. The steps build on each
    // other: the channel and its first page of messages, the agents for the assistant, the
    // composer itself, and last the focus.
    ChatInput* open(ChatRoomArguments arguments)
    {
        page = bed.open(window, std::move(arguments));
        // EXPECT instead of ASSERT, since a fatal check returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(window.showReady());
        EXPECT_TRUE(waitUntil([this] {
            return page->state().channel() && page->messageList()->isVisible()
                && page->state().pagingController().status() != PagingStatus::loadingFirstPage
                && (!page->state().channel()->isBot || !page->state().agents().empty());
        })) << "the conversation never showed";
        EXPECT_TRUE(waitUntil([this] { return page->composer()->isVisible(); }));
        EXPECT_TRUE(waitUntil([this] { return page->composer()->field()->hasFocus(); }))
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        return page->composer();
    }
    ChatInput* openDirect() { return open({.uuid = bed.uuidOf(bed.directChannelWithOther())}); }
    ChatInput* openAssistant(const std::string& plan = "max")
    {
        // The plan is changed and loaded before the page opens, so the conversation starts with
        // the agents and limits of that plan and not of an earlier one.
        standin::changePlan(bed.standin.server().records(), bed.standin.server().bus(), bed.partnerId, plan);
        await(bed.configuration->loadConfigurations());
        return open({.isBot = true});
    }

    ChatInput* composer() { return page->composer(); }
    QTextEdit* field() { return composer()->field(); }
    QString text() { return field()->toPlainText(); }
    // The number of messages loaded into the conversation. Tests take it before an action and
    // compare afterwards to see whether a message was added.
    int shown() { return int(page->state().pagingController().items().size()); }
    // Sends a key event per letter, so the composer reacts to real typing and not to a text set
    // from code.
    void type(const QString& letters) { QTest::keyClicks(field(), letters); }
    void enter(Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(field(), Qt::Key_Return, modifiers); }

    // A file of `size` bytes in the test's folder, under `name`.
    QString document(const QString& name, qint64 size)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is filler; the tests depend on the name and the exact size.
        file.write(QByteArray(size, 'a'));
        return path;
    }
    // A noisy picture, far above the upload limit as a PNG.
    QString largePicture(const QString& name)
    {
        QImage image(1800, 1800, QImage::Format_RGB32);
        // The fixed seed gives the same picture on every run. Random pixels hardly compress
        // without loss: 1800 by 1800 pixels with 3 random bytes each come to about 9.7 million
        // bytes.
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The top byte is set because Format_RGB32 expects 0xFF there.
                line[x] = random.generate() | 0xFF000000;
            }
        }
        const QString path = files.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Opens the file sheet and picks with the scripted answer.
    void pick(ChatComposerFiles::PickKind kind, const QStringList& answer)
    {
        // A sheet from an earlier pick may still be closing. Without this wait the later check for
        // a sheet could be met by the old one.
        ASSERT_TRUE(waitUntil([this] { return composer()->fileSheet() == nullptr; })) << "the last sheet never closed";
        // The answer is queued before the click, since the picker takes it as soon as it is asked.
        bed.filePicker->answers.push_back(answer);
        QTest::mouseClick(composer()->attachButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([this] { return composer()->fileSheet() && composer()->fileSheet()->isVisible(); }));
        // Opening overlays are brought to rest first, so that the clicks below land on the sheet's
        // buttons at their final place.
        for (PresenterOverlay* overlay : PresenterOverlay::openOver(composer())) {
            overlay->settle();
        }
        ChatFileSheet* sheet = composer()->fileSheet();
        if (kind == ChatComposerFiles::PickKind::gallery) {
            QTest::mouseClick(sheet->galleryButton(), Qt::LeftButton);
        } else {
            QTest::mouseClick(sheet->documentsEntry(), Qt::LeftButton);
        }
        // Waits for the pick and the compression of pictures, not for the server: isUploading
        // covers the choosing of files, while hasUploadRunning covers the transfers. Tests that
        // need the attachments call uploadsSettled afterwards.
        ASSERT_TRUE(waitUntil([this] { return !composer()->files().isUploading(); }));
    }
    bool uploadsSettled() { return waitUntil([this] { return !composer()->files().hasUploadRunning(); }); }

    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto& shown : toasts->shown) {
            texts.append(shown.toast.message);
        }
        return texts;
    }

    // Declared first and so destroyed last: the files picked from this folder outlive the page
    // that uploads them.
    QTemporaryDir files;
    // What the stand-in received, declared before it: it may still answer a post while it goes.
    std::vector<standin::Json> posts;
    std::vector<standin::Json> uploads;
    // Declared before the window, so the services outlive the window and the page inside it that
    // uses them.
    ChatRoomTestbed bed;
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(1200, 800)};
    // Shared with the service locator, which keeps a second reference until the destructor resets
    // it.
    std::shared_ptr<RecordingToastPresenter> toasts = std::make_shared<RecordingToastPresenter>();
    // Not owned here; the page lives in the window. It stays null until open or the test itself
    // sets it.
    ChatRoomPage* page = nullptr;
};

// Listens as a second client, so the test covers the whole way from a key press through the server
// to the other person. The expected sequence is true, false, true, false.
TEST_F(ChatComposerTest, OneLetterTellsTheOtherPersonOnceAndEmptyingOrSendingStops)
{
    OtherClient& other = bed.other(true);
    std::vector<bool> heard;
    other.socket->listenToNotifications(&window, [&heard](const Json& notification) {
        const Json& message = notification.value("message", Json::object());
        // Insert notices also carry records of other kinds, such as messages. Those with a channel
        // member are the ones that tell of typing.
        if (message.value("type", "") == "mail.record/insert" && message["payload"].contains("discuss.channel.member")) {
            heard.push_back(message["payload"]["discuss.channel.member"][0].value("isTyping", false));
        }
    });
    openDirect();

    type(QStringLiteral("h"));
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 1; }));
    EXPECT_TRUE(heard[0]);
    // Four more letters bring no further notice: the next one heard must be the stop caused by
    // deleting the text. If a letter had sent its own, heard[1] would be true.
    type(QStringLiteral("ello"));
    field()->selectAll();
    QTest::keyClick(field(), Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
    EXPECT_FALSE(heard[1]) << "emptying the field stops";

    // After a stop the next letter counts as a first one again, so typing is announced anew.
    type(QStringLiteral("again"));
    enter();
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 4; }));
    EXPECT_TRUE(heard[2]);
    EXPECT_FALSE(heard[3]) << "the send empties the field, which stops";
    // Counts the requests sent, not the notices heard, which would also show a repeated request
    // that the server did not pass on.
    EXPECT_EQ(bed.requestsTo(QStringLiteral("discuss/channel/notify_typing")), 4) << "no notice for the letters after the first";
}

// One Enter press: what is typed, the condition it happens under, and the outcome. Fields that are
// not named keep their defaults, so a case without "left" expects an empty field.
struct EnterCase {
    const char* name;
    QString typed;
    bool shift = false;
    bool picking = false;
    bool disabled = false;
    bool attachment = false;
    // What the conversation shows after: the message sent (none: nothing sent) and the field's text.
    std::optional<QString> sent;
    QString left;
};

class ChatComposerEnter : public ChatComposerTest, public ::testing::WithParamInterface<EnterCase> {};

// Prepares the case's condition, presses Enter once and compares the number of messages before and
// after. Whatever is not sent must stay in the field unchanged.
TEST_P(ChatComposerEnter, SendsOnlyANonBlankTextThatMayGo)
{
    const EnterCase& c = GetParam();
    auto held = std::make_shared<HeldFilePicker>();
    if (c.picking) {
        bed.filePicker = nullptr;
    }
    ChatInput* input = nullptr;
    if (c.picking) {
        // The page takes its picker when it is made: this one holds its answer.
        page = new ChatRoomPage({.uuid = bed.uuidOf(bed.directChannelWithOther())},
                                {.chat = bed.chat, .socket = bed.socket, .users = bed.users, .configuration = bed.configuration,
                                 .connectivity = bed.connectivity, .filePicker = held},
                                &window);
        // This path does without open(), which would build the page with the testbed's own picker
        // and so could not hold the pick.
        window.add(page);
        ASSERT_TRUE(window.showReady());
        ASSERT_TRUE(waitUntil([this] { return page->composer()->isVisible(); }));
        input = page->composer();
    } else {
        input = openDirect();
    }
    if (c.attachment) {
        pick(ChatComposerFiles::PickKind::documents, {document(QStringLiteral("notes.pdf"), 2048)});
        ASSERT_TRUE(uploadsSettled());
        ASSERT_EQ(input->files().uploadedAttachments().size(), 1u);
    }
    if (c.picking) {
        QTest::mouseClick(input->attachButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([input] { return input->fileSheet() != nullptr; }));
        QTest::mouseClick(input->fileSheet()->documentsEntry(), Qt::LeftButton);
        // The held picker has not answered, so the pick is still under way when Enter is pressed
        // below.
        ASSERT_TRUE(input->files().isUploading());
        // The sheet took the focus; the keys that follow are meant for the field.
        field()->setFocus();
    }
    type(c.typed);
    if (c.disabled) {
        // Inputs are replaced as a whole: take a copy, change one value and hand it back, so that
        // the other inputs stay as the page set them.
        ChatInput::Inputs inputs = input->inputs();
        inputs.isEnabled = false;
        input->setInputs(inputs);
    }
    const int before = shown();
    enter(c.shift ? Qt::ShiftModifier : Qt::NoModifier);
    if (c.sent) {
        // Checked without waiting: the message joins the conversation at once, before the server
        // has answered.
        ASSERT_EQ(shown(), before + 1);
        // The newest message is at the front of the list.
        EXPECT_EQ(page->state().pagingController().items().front().body, *c.sent);
    } else {
        EXPECT_EQ(shown(), before);
    }
    EXPECT_EQ(text(), c.left);
    // Lets the suspended pick finish while the page still exists, instead of leaving it open when
    // the test ends.
    if (c.picking) {
        held->gate.open();
        EXPECT_TRUE(waitUntil([input] { return !input->files().isUploading(); }));
    }
}

// The text case is sent trimmed, "  hello there  " as "hello there". A blank is not sent by Enter
// even with an uploaded file, though the button does send a file alone. Shift+Enter adds a line
// break, which turns "two" into "two\n". The name of a case becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, ChatComposerEnter,
                         ::testing::Values(EnterCase{.name = "text", .typed = u"  hello there  "_s, .sent = u"hello there"_s},
                                           EnterCase{.name = "blank", .typed = u"   "_s, .left = u"   "_s},
                                           EnterCase{.name = "blank_with_attachments", .typed = u" "_s, .attachment = true, .left = u" "_s},
                                           EnterCase{.name = "disabled", .typed = u"wait"_s, .disabled = true, .left = u"wait"_s},
                                           EnterCase{.name = "picking", .typed = u"soon"_s, .picking = true, .left = u"soon"_s},
                                           EnterCase{.name = "shift", .typed = u"two"_s, .shift = true, .left = u"two\n"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

// The button needs something to send, a text that is not blank or a file, and it needs permission.
// Withdrawing the permission disables it although the text "hi" is still there.
TEST_F(ChatComposerTest, TheSendButtonGoesWithTextOrFilesWhileSendingIsAllowed)
{
    ChatInput* input = openDirect();
    ChatSendButton* send = input->sendButton();
    EXPECT_FALSE(send->isEnabled()) << "empty";
    type(QStringLiteral("   "));
    EXPECT_FALSE(send->isEnabled()) << "blanks only";
    type(QStringLiteral("hi"));
    EXPECT_TRUE(send->isEnabled());
    ChatInput::Inputs inputs = input->inputs();
    inputs.isEnabled = false;
    input->setInputs(inputs);
    EXPECT_FALSE(send->isEnabled()) << "while the assistant works";
    inputs.isEnabled = true;
    input->setInputs(inputs);

    // With the field empty, the file is the one reason left for the button to be enabled.
    field()->clear();
    pick(ChatComposerFiles::PickKind::documents, {document(QStringLiteral("a.pdf"), 100)});
    ASSERT_TRUE(uploadsSettled());
    EXPECT_TRUE(send->isEnabled()) << "a file alone";
    const int before = shown();
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_EQ(shown(), before + 1) << "the file goes without text";
    EXPECT_TRUE(input->files().selectedFiles().empty());
    // The message is on screen at once, but the request arrives later and has to be waited for.
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
    EXPECT_EQ(posts[0]["post_data"]["attachment_ids"].size(), 1u);
}

TEST_F(ChatComposerTest, FailedUploadsAndNoTextEnableTheButtonButSendNothing)
{
    ChatInput* input = openDirect();
    // The server refuses the next upload, so the file stays selected without becoming an
    // attachment.
    bed.standin.server().routes().failNext("mail/attachment/upload", 1);
    pick(ChatComposerFiles::PickKind::documents, {document(QStringLiteral("broken.pdf"), 100)});
    ASSERT_TRUE(uploadsSettled());
    // The button looks at the selected files, failed ones included, while sending needs an
    // uploaded attachment or a text. That is why it can be clicked here and yet nothing goes out.
    EXPECT_TRUE(input->sendButton()->isEnabled());
    const int before = shown();
    QTest::mouseClick(input->sendButton(), Qt::LeftButton);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(input->files().selectedFiles().size(), 1u) << "nothing cleared";
}

TEST_F(ChatComposerTest, ARefusedSendKeepsTheTextAndTheFiles)
{
    // The "pro" plan offers the search agent, which the loop below selects while it is still
    // allowed.
    ChatInput* input = openAssistant("pro");
    for (const ChatAgent& agent : page->state().agents()) {
        if (agent.slug == QStringLiteral("search")) {
            page->state().updateAgent(agent);
        }
    }
    // The plan drops to free while the conversation is open: the search agent is no longer allowed.
    standin::changePlan(bed.standin.server().records(), bed.standin.server().bus(), bed.partnerId, "free");
    // The change reaches the page as a push. Enter must wait for it, or the message would be
    // judged by the old plan and sent.
    ASSERT_TRUE(waitUntil([this] { return page->state().package() == QStringLiteral("free"); }));
    type(QStringLiteral("find me facts"));
    const int before = shown();
    enter();
    // Refused before anything happens: no message is shown, no request is made, and the text is
    // kept for another try.
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(text(), QStringLiteral("find me facts"));
    EXPECT_TRUE(posts.empty());
    EXPECT_NE(input, nullptr);
}

TEST_F(ChatComposerTest, AnAtSignAtTheEndOpensTheAgentPickerInItsOrder)
{
    // Created before the page opens and with a low sequence, so it would be among the agents
    // loaded. The list of slugs expected below shows that the picker leaves it out.
    bed.standin.server().records().create("research.agent_type", {{"name", "Load probe"},
                                                                  {"slug", "LOAD_TEST"},
                                                                  {"sequence", 5},
                                                                  {"description", "Not for people."}});
    ChatInput* input = openAssistant();
    type(QStringLiteral("ask  later"));
    QTextCursor middle = field()->textCursor();
    // Position 4 lies between the two spaces of "ask  later", so the typed sign stands alone as a
    // word, "ask @ later", and still does not open the picker, because the text does not end with
    // it.
    middle.setPosition(4);
    field()->setTextCursor(middle);
    type(QStringLiteral("@"));
    EXPECT_EQ(text(), u"ask @ later"_s);
    EXPECT_EQ(input->agentPicker(), nullptr) << "an @ in the middle";
    field()->clear();
    type(QStringLiteral("ask @"));
    ASSERT_TRUE(waitUntil([input] { return input->agentPicker() != nullptr; }));
    std::vector<QString> slugs;
    for (const auto& [entry, agent] : input->agentPicker()->entries()) {
        slugs.push_back(agent.slug);
    }
    EXPECT_EQ(slugs, (std::vector<QString>{u"chat"_s, u"search"_s, u"research"_s, u"nerith"_s}));
    EXPECT_NE(input->agentPicker()->findChild<QLabel*>(), nullptr);
    const auto labels = input->agentPicker()->findChildren<VLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](VLabel* label) { return label->text() == u"Agents"_s; }));

    // Down twice and Enter: the research agent.
    for (PresenterOverlay* overlay : PresenterOverlay::openOver(input)) {
        overlay->settle();
    }
    // Every entry in view at once, the picker ending with the last one.
    VTapArea* last = input->agentPicker()->entries().back().first;
    // Maps the last entry's lower edge into the picker's coordinates. It must lie inside the
    // picker, so nothing is cut off, and at most spaceSm above its end, so no gap is left below.
    const int lastBottom = last->mapTo(input->agentPicker(), QPoint(0, last->height())).y();
    EXPECT_LE(lastBottom, input->agentPicker()->height());
    EXPECT_GE(lastBottom, input->agentPicker()->height() - int(tokens::spaceSm));
    VTapArea* first = input->agentPicker()->entries().front().first;
    // From the first entry, chat, two steps down pass search and reach research. The later keys go
    // to whichever widget has the focus, because Down moves it to the next entry.
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return page->state().selectedAgent() && page->state().selectedAgent()->slug == u"research"_s; }));
    EXPECT_TRUE(waitUntil([input] { return input->agentPicker() == nullptr; }));
    EXPECT_EQ(input->hintText(), u"Describe your research task or goal... Enter to send"_s);
}

// The picker is tied to the end of the text and not to the cursor: after Left the cursor stands
// before the sign, the text is still "hi @", and the picker opens again.
TEST_F(ChatComposerTest, MovingTheCursorWithTheTextStillEndingInAtOpensThePickerAgain)
{
    ChatInput* input = openAssistant();
    type(QStringLiteral("hi @"));
    ASSERT_TRUE(waitUntil([input] { return input->agentPicker() != nullptr; }));
    // Closed without a choice, so the sign stays in the text.
    PresenterOverlay::of(input->agentPicker())->close();
    ASSERT_TRUE(waitUntil([input] { return input->agentPicker() == nullptr; }));
    field()->setFocus();
    QTest::keyClick(field(), Qt::Key_Left);
    EXPECT_TRUE(waitUntil([input] { return input->agentPicker() != nullptr; }));
}

// The page's agent is replaced through the inputs, so slugs can be tried that the server does not
// offer. No agent and an unknown slug both fall back to the text and icon of chat, and "SEARCH"
// shows that case does not matter.
TEST_F(ChatComposerTest, HintsAndIconsFollowTheAgentInAnyCase)
{
    ChatInput* input = openAssistant();
    struct Case {
        std::optional<QString> slug;
        QString hint;
        QString icon;
    };
    const Case cases[] = {{std::nullopt, u"Ask Ovik anything... Enter to send"_s, u"auto_awesome"_s},
                          {u"chat"_s, u"Ask Ovik anything... Enter to send"_s, u"auto_awesome"_s},
                          {u"SEARCH"_s, u"Search for facts or recent info... Enter to send"_s, u"search"_s},
                          {u"research"_s, u"Describe your research task or goal... Enter to send"_s, u"trending_up"_s},
                          {u"nerith"_s, u"Tell me what kind of papers to find... Enter to send"_s, u"menu_book"_s},
                          {u"other"_s, u"Ask Ovik anything... Enter to send"_s, u"auto_awesome"_s}};
    for (const Case& c : cases) {
        ChatInput::Inputs inputs = input->inputs();
        inputs.selectedAgent = c.slug ? std::optional<ChatAgent>(ChatAgent{.id = 99, .name = u"A"_s, .slug = *c.slug})
                                      : std::nullopt;
        input->setInputs(inputs);
        EXPECT_EQ(input->field()->placeholderText(), c.hint) << c.slug.value_or(u"none"_s).toStdString();
        EXPECT_EQ(agentIconOf(c.slug), c.icon);
    }
    EXPECT_TRUE(input->agentButton()->isVisible());
    EXPECT_FALSE(input->attachButton()->isVisible()) << "no files with the assistant";
    EXPECT_TRUE(input->disclaimer()->isVisible());
    EXPECT_EQ(input->disclaimer()->text(), u"Ovik can make mistakes • Verify important info"_s);
}

// The agent's glyph sits on the composer's page and on the picker's raised surface: it stands out
// from both as a graphic must (3:1) in either theme.
TEST(ChatComposerAgentColours, ReadOnThePageAndThePopupInBothThemes)
{
    const std::optional<QString> slugs[] = {std::nullopt, u"chat"_s, u"SEARCH"_s, u"research"_s, u"nerith"_s};
    // The agent colours depend on the theme, so both are tried, with each slug against both
    // backgrounds. The slug and theme in the message tell which pairing fell below the limit.
    for (const AppTheme& theme : {AppTheme::light(), AppTheme::dark()}) {
        for (const auto& slug : slugs) {
            const QColor colour = agentColorOf(slug, theme);
            const std::string what = slug.value_or(u"none"_s).toStdString() + (theme.isDark() ? " dark" : " light");
            EXPECT_GE(contrastRatio(colour, theme.colors.surface), 3) << what;
            EXPECT_GE(contrastRatio(colour, theme.colors.surfaceContainerHigh), 3) << what;
        }
    }
}

// The counterpart of the assistant's composer: files can be attached, while the agent button and
// the disclaimer are hidden.
TEST_F(ChatComposerTest, APersonConversationHasTheAttachButtonAndItsHint)
{
    ChatInput* input = openDirect();
    EXPECT_TRUE(input->attachButton()->isVisible());
    EXPECT_FALSE(input->agentButton()->isVisible());
    EXPECT_FALSE(input->disclaimer()->isVisible());
    EXPECT_EQ(input->field()->placeholderText(), u"Type a message… Enter to send"_s);
    EXPECT_EQ(accessibleName(input->attachButton()), u"Attach file"_s);
    EXPECT_EQ(accessibleName(input->emojiButton()), u"Add emoji"_s);
    EXPECT_EQ(accessibleName(input->sendButton()), u"Send"_s);
}

// The line is hidden while the socket is connected, as it is after opening. A connection under way
// and a failed one show the same text, so the user is not told which it is.
TEST_F(ChatComposerTest, TheStatusLineSaysReconnectingUnlessConnected)
{
    ChatInput* input = openDirect();
    auto* status = input->statusLine()->findChild<VLabel*>(QStringLiteral("chatReconnecting"));
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisible());
    for (SocketStatus socket : {SocketStatus::connecting, SocketStatus::failed}) {
        ChatInput::Inputs inputs = input->inputs();
        inputs.socketStatus = socket;
        input->setInputs(inputs);
        EXPECT_TRUE(status->isVisible());
        EXPECT_EQ(status->text(), u"Reconnecting"_s);
    }
}

// The box follows its content between kFieldMin and kFieldMax. Two lines already exceed the
// minimum; the ten added below make twelve, more than the maximum holds, and the height stops
// there.
TEST_F(ChatComposerTest, TheFieldGrowsToAHundredAndTwentyThenScrolls)
{
    ChatInput* input = openDirect();
    EXPECT_EQ(input->fieldBox()->height(), ChatInput::kFieldMin);
    type(QStringLiteral("one"));
    enter(Qt::ShiftModifier);
    type(QStringLiteral("two"));
    // The new height is applied through the event loop, so pending events must run before it is
    // read.
    QCoreApplication::processEvents();
    EXPECT_GT(input->fieldBox()->height(), ChatInput::kFieldMin);
    for (int i = 0; i < 10; ++i) {
        enter(Qt::ShiftModifier);
        type(QStringLiteral("more"));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(input->fieldBox()->height(), ChatInput::kFieldMax);
}

// The limit is inclusive: a file of exactly kSizeLimit bytes is taken, one byte more is refused.
// Files are judged one by one, so a refused file does not cost the accepted one its upload.
TEST_F(ChatComposerTest, DocumentsUpToTheLimitAreTakenAndLargerOnesRefusedWithAWarning)
{
    ChatInput* input = openDirect();
    pick(ChatComposerFiles::PickKind::documents,
         {document(QStringLiteral("exact.pdf"), ChatComposerFiles::kSizeLimit),
          document(QStringLiteral("over.pdf"), ChatComposerFiles::kSizeLimit + 1)});
    ASSERT_EQ(input->files().selectedFiles().size(), 1u);
    EXPECT_EQ(input->files().selectedFiles()[0].name, u"exact.pdf"_s);
    EXPECT_TRUE(toastTexts().contains(u"File size must be under 500KB"_s));
    EXPECT_TRUE(toastTexts().contains(u"1 document selected"_s)) << "only the accepted one counts";
    const auto warning = std::find_if(toasts->shown.begin(), toasts->shown.end(),
                                      [](const auto& shown) { return shown.toast.message == u"File size must be under 500KB"_s; });
    EXPECT_EQ(warning->toast.type, FlushBarType::warning);
    EXPECT_EQ(warning->toast.position, FlushbarPosition::bottom);
    // The dialog was asked for these types, written without a dot.
    EXPECT_EQ(bed.filePicker->requests.back().extensions,
              (QStringList{u"pdf"_s, u"doc"_s, u"docx"_s, u"xls"_s, u"xlsx"_s, u"csv"_s}));
    ASSERT_TRUE(uploadsSettled());
    EXPECT_EQ(uploads.size(), 1u);
}

// Both kinds of slash count as separators when a name is shown or uploaded. On systems where a
// backslash may be part of a file name, this creates one file whose name contains it, and the
// server still has to receive "report.pdf".
TEST_F(ChatComposerTest, AFileInABackslashedFolderUploadsUnderItsOwnName)
{
    ChatInput* input = openDirect();
    pick(ChatComposerFiles::PickKind::documents, {document(QStringLiteral("thesis\\report.pdf"), 12288)});
    ASSERT_TRUE(uploadsSettled());
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["filename"], "report.pdf");
    EXPECT_EQ(uploads[0]["thread_model"], "discuss.channel");
    ASSERT_EQ(input->fileTiles().size(), 1u);
    EXPECT_EQ(input->fileTiles()[0]->accessibleName(), u"report.pdf"_s);
    EXPECT_EQ(test::lastAnnouncement(input), u"report.pdf uploaded"_s) << "told to screen readers once uploaded";
    EXPECT_EQ(ChatComposerFiles::fileNameOf(u"C:\\Users\\me\\thesis.pdf"_s), u"thesis.pdf"_s);
    EXPECT_EQ(ChatComposerFiles::fileNameOf(u"/home/me/thesis.pdf"_s), u"thesis.pdf"_s);
    // The size is given in kilobytes of 1024 bytes: 12288 / 1024 is 12, shown with one decimal.
    EXPECT_EQ(l10n(input).chat().chatFileSize(12288 / 1024.0), u"12.0 KB"_s);
}

TEST_F(ChatComposerTest, ALargePictureIsCompressedBeforeItUploads)
{
    ChatInput* input = openDirect();
    const QString original = largePicture(QStringLiteral("campus.png"));
    // Makes sure the picture really exceeds the limit; otherwise the test would pass without any
    // compression.
    ASSERT_GT(QFileInfo(original).size(), ChatComposerFiles::kSizeLimit);
    pick(ChatComposerFiles::PickKind::gallery, {original});
    ASSERT_EQ(input->files().selectedFiles().size(), 1u);
    const ComposerFile& picture = input->files().selectedFiles()[0];
    EXPECT_TRUE(picture.image);
    // The compressed picture is a separate file, and the user's original is left as it was.
    EXPECT_NE(picture.path, original);
    EXPECT_LE(QFileInfo(picture.path).size(), ChatComposerFiles::kSizeLimit);
    ASSERT_TRUE(uploadsSettled());
    ASSERT_EQ(uploads.size(), 1u);
    // Compression turns the PNG into a JPEG, and the uploaded name follows the new format.
    EXPECT_EQ(uploads[0]["filename"], "campus.jpg");
}

TEST_F(ChatComposerTest, AnUploadHeldAtTheServerKeepsSendWaiting)
{
    ChatInput* input = openDirect();
    auto gate = std::make_shared<standin::ReplyGate>();
    // The server takes the upload but holds back its answer until the gate opens, which keeps the
    // upload running for as long as the test needs.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/mail/attachment/upload"), standin::Delivery::heldBy(gate));
    pick(ChatComposerFiles::PickKind::documents, {document(QStringLiteral("slow.pdf"), 4000)});
    ASSERT_TRUE(waitUntil([input] { return input->files().hasUploadRunning(); }));
    type(QStringLiteral("with the file"));
    // Text is present, so the running upload is what blocks the button. Busy sets this wait apart
    // from having nothing to send.
    EXPECT_FALSE(input->sendButton()->isEnabled());
    EXPECT_TRUE(input->sendButton()->isBusy());
    EXPECT_FALSE(input->fileTiles()[0]->removeButton()->isVisible()) << "an uploading file stays";
    const int before = shown();
    enter();
    EXPECT_EQ(shown(), before) << "Enter waits too";
    gate->open();
    ASSERT_TRUE(uploadsSettled());
    EXPECT_TRUE(input->sendButton()->isEnabled());
    enter();
    ASSERT_EQ(shown(), before + 1);
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
    // The message was written while the upload ran and still carries the file, because sending
    // waited for its attachment id.
    EXPECT_EQ(posts[0]["post_data"]["attachment_ids"].size(), 1u);
}

TEST_F(ChatComposerTest, ASecondPickOfPicturesUploadsOnlyItsNewFiles)
{
    ChatInput* input = openDirect();
    pick(ChatComposerFiles::PickKind::gallery, {largePicture(QStringLiteral("one.png"))});
    ASSERT_TRUE(uploadsSettled());
    pick(ChatComposerFiles::PickKind::gallery, {largePicture(QStringLiteral("two.png"))});
    ASSERT_TRUE(uploadsSettled());
    EXPECT_EQ(input->files().selectedFiles().size(), 2u) << "pictures join the earlier ones";
    // Two uploads in total and not three: the first picture is not sent again when the second pick
    // joins it.
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1]["filename"], "two.jpg");
    EXPECT_EQ(input->files().uploadedAttachments().size(), 2u);
}

TEST_F(ChatComposerTest, AnotherConversationsUploadAnswerIsIgnored)
{
    ChatInput* input = openDirect();
    auto gate = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/mail/attachment/upload"), standin::Delivery::heldBy(gate));
    pick(ChatComposerFiles::PickKind::documents, {document(QStringLiteral("mine.pdf"), 300)});
    // Waits until the server has the request, so that the upload is surely under way when the
    // other one starts.
    ASSERT_TRUE(waitUntil([this] { return uploads.size() == 1; }));
    // Another screen uploads into the assistant's conversation meanwhile.
    const auto elsewhere = std::make_shared<const ChatUploadFile>(bed.botChannel(), QStringLiteral("aGVsbG8="), u"theirs.txt"_s);
    // The upload goes through the same bloc the page listens to, so the composer does see its
    // result and has to tell by the channel that it is not its own.
    await(bed.chat->add(elsewhere));
    EXPECT_TRUE(input->files().uploadedAttachments().empty());
    // The foreign answer must not end the composer's own upload either, or sending would be
    // possible before mine.pdf has its attachment.
    EXPECT_TRUE(input->files().hasUploadRunning());
    gate->open();
    ASSERT_TRUE(uploadsSettled());
    ASSERT_EQ(input->files().uploadedAttachments().size(), 1u);
    EXPECT_EQ(input->files().uploadedAttachments()[0].name, u"mine.pdf"_s);
}

// Removes one of two uploaded files before sending, then checks both the request and the records
// the server stored.
TEST_F(ChatComposerTest, TheMessageCarriesExactlyTheFilesShown)
{
    ChatInput* input = openDirect();
    pick(ChatComposerFiles::PickKind::documents,
         {document(QStringLiteral("drop.pdf"), 200), document(QStringLiteral("keep.docx"), 300)});
    ASSERT_TRUE(uploadsSettled());
    ASSERT_EQ(input->fileTiles().size(), 2u);
    QTest::mouseClick(input->fileTiles()[0]->removeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([input] { return input->files().selectedFiles().size() == 1; }));
    type(QStringLiteral("only one"));
    enter();
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
    ASSERT_EQ(posts[0]["post_data"]["attachment_ids"].size(), 1u);
    const auto attachmentId = posts[0]["post_data"]["attachment_ids"][0].get<standin::RecordId>();
    // The attachment gets a numeric message_id when the server has linked it to the stored
    // message, which can happen after the request was observed.
    ASSERT_TRUE(waitUntil([&] {
        const auto stored = bed.standin.server().records().find("ir.attachment", attachmentId);
        return stored && stored->value("message_id", standin::Json()).is_number();
    }));
    // Collects the names of the attachments linked to the same message. drop.pdf was uploaded as
    // well, so its record may exist, but it must not belong to this message.
    std::vector<std::string> names;
    for (const auto& attachment : bed.standin.server().records().all("ir.attachment")) {
        if (attachment.value("message_id", standin::Json()).is_number()
            && attachment["message_id"] == bed.standin.server().records().find("ir.attachment", attachmentId)->at("message_id")) {
            names.push_back(attachment.value("name", ""));
        }
    }
    EXPECT_EQ(names, std::vector<std::string>{"keep.docx"});
    EXPECT_TRUE(input->files().selectedFiles().empty());
    EXPECT_TRUE(text().isEmpty());
}

// A failed file is not dropped silently: an error toast appears and the tile stays, marked as
// failed, until the user removes it.
TEST_F(ChatComposerTest, AFailedUploadToastsAndItsTileCanBeRemoved)
{
    ChatInput* input = openDirect();
    bed.standin.server().routes().failNext("mail/attachment/upload", 1);
    pick(ChatComposerFiles::PickKind::documents, {document(QStringLiteral("lost.pdf"), 200)});
    ASSERT_TRUE(uploadsSettled());
    ASSERT_TRUE(waitUntil([this] {
        return std::any_of(toasts->shown.begin(), toasts->shown.end(),
                           [](const auto& shown) { return shown.toast.type == FlushBarType::error; });
    }));
    ASSERT_EQ(input->fileTiles().size(), 1u);
    EXPECT_TRUE(input->files().selectedFiles()[0].failed);
    // The tile of the failed file is made anew and shown once the row lays out.
    ASSERT_TRUE(waitUntil([input] {
        const auto tiles = input->fileTiles();
        return tiles.size() == 1 && tiles[0]->removeButton()->isVisible();
    }));
    QTest::mouseClick(input->fileTiles()[0]->removeButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([input] { return input->files().selectedFiles().empty(); }));
}

// An empty answer stands for a cancelled dialog. A document pick replaces the selection, so
// cancelling it leaves nothing, while a picture pick adds to the selection, so cancelling it adds
// nothing. The order matters: pictures are cancelled first, while there is still a file to keep.
TEST_F(ChatComposerTest, CancellingDocumentsEmptiesTheFilesAndCancellingPicturesKeepsThem)
{
    ChatInput* input = openDirect();
    pick(ChatComposerFiles::PickKind::documents, {document(QStringLiteral("a.csv"), 10)});
    ASSERT_TRUE(uploadsSettled());
    pick(ChatComposerFiles::PickKind::gallery, {});
    EXPECT_EQ(input->files().selectedFiles().size(), 1u);
    pick(ChatComposerFiles::PickKind::documents, {});
    EXPECT_TRUE(input->files().selectedFiles().empty());
    EXPECT_TRUE(input->files().uploadedAttachments().empty());
}

// The extension after the last dot decides, in upper or lower case. A csv file gets the general
// file icon and not the table one.
TEST_F(ChatComposerTest, FileTypeIconsReadTheExtensionInAnyCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"REPORT.PDF", "picture_as_pdf"}, {"notes.docx", "description"}, {"old.DOC", "description"},
        {"sheet.xlsx", "table_chart"},    {"deck.pptx", "slideshow"},    {"data.csv", "insert_drive_file"}};
    for (const auto& [name, icon] : cases) {
        EXPECT_EQ(fileTypeIconOf(QString::fromLatin1(name)), QString::fromLatin1(icon)) << name;
    }
}

// The window is made smaller in the constructor, before a page is opened in it, so the composer
// starts out in its narrow form.
class ChatComposerNarrow : public ChatComposerTest {
protected:
    ChatComposerNarrow() { window.resize(700, 800); }
};

TEST_F(ChatComposerNarrow, TheComposerTakesItsShareOfTheHeightByFocusAndFiles)
{
    // open() is not used here, as it waits for the field to take the focus, which does not happen
    // on a narrow window until the user clicks.
    page = bed.open(window, {.uuid = bed.uuidOf(bed.directChannelWithOther())});
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(waitUntil([this] { return page->composer()->isVisible(); }));
    ChatInput* input = composer();
    ASSERT_TRUE(input->isNarrow());
    // Computed anew at each call, since the height changes with focus and files. The cast keeps
    // the division from being cut to a whole number.
    const auto share = [input] { return double(input->height()) / input->parentWidget()->height(); };
    EXPECT_FALSE(input->field()->hasFocus()) << "no focus of its own on a narrow window";
    EXPECT_NEAR(share(), 0.1, 0.01);
    EXPECT_TRUE(input->attachButton()->isVisible());
    EXPECT_FALSE(input->emojiButton()->isVisible());
    // The click goes to the viewport, the inner widget of a QTextEdit that receives the mouse.
    QTest::mouseClick(input->field()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([input] { return input->field()->hasFocus(); }));
    EXPECT_NEAR(share(), 0.3, 0.01);
    EXPECT_TRUE(input->emojiButton()->isVisible());
    EXPECT_TRUE(input->sendButton()->isVisible());
    pick(ChatComposerFiles::PickKind::documents, {document(QStringLiteral("n.pdf"), 10)});
    // Picking took the focus away. The largest share, 0.6, is for a focused field together with
    // files, so the focus is given back before measuring.
    input->field()->setFocus();
    ASSERT_TRUE(waitUntil([input] { return input->field()->hasFocus(); }));
    EXPECT_NEAR(share(), 0.6, 0.01);
}

TEST_F(ChatComposerNarrow, TheFocusedComposerNamesTheAgentInBoldInItsHue)
{
    standin::changePlan(bed.standin.server().records(), bed.standin.server().bus(), bed.partnerId, "max");
    await(bed.configuration->loadConfigurations());
    page = bed.open(window, {.isBot = true});
    ASSERT_TRUE(window.showReady());
    // The agent is selected some time after the page opens, and the name checked below is read
    // from it.
    ASSERT_TRUE(waitUntil([this] { return page->composer()->isVisible() && page->state().selectedAgent(); }));
    ChatInput* input = composer();
    QTest::mouseClick(input->field()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([input] { return input->field()->hasFocus(); }));
    auto* name = input->findChild<QLabel*>(QStringLiteral("chatAgentName"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(waitUntil([name] { return name->isVisible(); }));
    EXPECT_EQ(name->text(), page->state().selectedAgent()->name);
    EXPECT_GE(name->font().weight(), QFont::Bold);
    // The expected colour is computed with the label's own theme, so the check holds for whichever
    // theme the window uses.
    EXPECT_EQ(name->palette().color(QPalette::WindowText), agentColorOf(page->state().selectedAgent()->slug, appTheme(name)));
}

} // namespace
} // namespace velmora::test
