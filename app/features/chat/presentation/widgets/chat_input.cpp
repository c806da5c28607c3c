/*
 * Builds the chat's message composer, a text field with buttons and attached files, and keeps it
 * in step with the draft, the uploads, the focus and the window. Each of these changes ends in
 * render(), which writes the current state into widgets made once in the constructor and then lets
 * arrange() put them into one of three layouts. The draft lives in a document handed in from
 * outside, so the field, the emoji picker and other code can edit it, and its contentsChanged
 * signal drives typing notices, the "@" picker and the field's height. Enter and the send button
 * both lead to sendMessage(), which empties the composer only once the send callback has accepted
 * the message.
 */
#include "features/chat/presentation/widgets/chat_input.h"

#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_show_popup.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/error/failure_text.h"
#include "core/responsive/device_type.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "core/utils/notify_user.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/widgets/chat_agent_picker.h"
#include "features/chat/presentation/widgets/chat_composer_icons.h"
#include "features/chat/presentation/widgets/chat_file_sheet.h"
#include "features/chat/presentation/widgets/chat_file_tile.h"
#include "features/chat/presentation/widgets/chat_send_button.h"
#include "features/chat/presentation/widgets/emoji/chat_emoji_picker.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kFieldPadX = 16;
// Used twice: as the box's inner margin and, doubled, in fitField()'s height. The two have to
// agree, or the last line of text is cut off.
constexpr int kFieldPadY = 11;
// The connection line under the field, which the buttons beside it stand clear of.
constexpr int kStatusHeight = 14;
constexpr int kStripHeight = ChatFileTile::kSize;

// Tells whether the text ends in a lone "@", wherever the cursor stands. It compares the last
// whole grapheme, not the last code unit, so an "@" carrying a combining mark doesn't count. For
// "hi @" the last boundary is 3 and the rest is "@", which is true; "hi @a" gives "a", which is
// false.
bool lastCharacterIsAt(const QString& text)
{
    if (text.isEmpty()) {
        return false;
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.toEnd();
    const qsizetype start = graphemes.toPreviousBoundary();
    return text.mid(start) == QStringLiteral("@");
}

} // namespace

// The multi-line field on the conversation's text: Enter alone is the composer's, Shift+Enter a new line.
class ChatInput::Field final : public QTextEdit {
public:
    // The composer pointer is kept apart from the Qt parent because the constructor of ChatInput
    // moves the field into box_, after which parent() is no longer the composer.
    explicit Field(ChatInput* composer) : QTextEdit(composer), composer_(composer)
    {
        setObjectName(QStringLiteral("chatField"));
        // Pasted or dropped text loses its formatting, so the draft holds only what toPlainText()
        // can send.
        setAcceptRichText(false);
        setFrameShape(QFrame::NoFrame);
        // Tab moves on to the next control instead of putting a tab character into the message.
        setTabChangesFocus(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // With a transparent base and no viewport fill, the rounded surface of box_ shows through
        // behind the text.
        QPalette bare = palette();
        bare.setColor(QPalette::Base, Qt::transparent);
        setPalette(bare);
        viewport()->setAutoFillBackground(false);
        setFont(textTheme().bodyMedium.font());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The Enter key of the number pad arrives with KeypadModifier set. Without masking it out,
        // that key would match neither test below and would insert a line instead of sending.
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier) {
            composer_->handleEnterSend();
            return;
        }
        if (enter && modifiers == Qt::ShiftModifier) {
            // The cursor turns "\n" into a new paragraph, where QTextEdit's own Shift+Enter would
            // put in a line separator. As the edit goes through a cursor and not through the
            // field, the view has to be scrolled to it by hand.
            textCursor().insertText(QStringLiteral("\n"));
            ensureCursorVisible();
            return;
        }
        // Enter with another modifier, such as Ctrl, also ends up here and gets QTextEdit's own
        // handling.
        QTextEdit::keyPressEvent(event);
    }

private:
    ChatInput* composer_;
};

// files_ reads the member dependencies_, as the parameter has been moved from by then; so
// dependencies_ has to stay declared before files_ in the class.
ChatInput::ChatInput(Dependencies dependencies, QWidget* parent)
    : QWidget(parent),
      dependencies_(std::move(dependencies)),
      files_(new ChatComposerFiles(dependencies_.chat, dependencies_.filePicker, this))
{
    setObjectName(QStringLiteral("chatInput"));
    const ThemeColor onSurface(&ColorScheme::onSurface);
    const ThemeColor muted(&ColorScheme::onSurfaceVariant);

    frame_ = new QWidget(this);
    box_ = new VSurface({.fill = ThemeColor(&ColorScheme::surface),
                         .border = ThemeColor(&ColorScheme::outline).withOpacity(0.3),
                         .radius = 22},
                        frame_);
    box_->setObjectName(QStringLiteral("chatFieldBox"));
    field_ = new Field(this);
    field_->setParent(box_);
    // The field shows the conversation's document but doesn't take ownership of it: setDocument()
    // leaves the document with its parent.
    field_->setDocument(dependencies_.document);
    // Without a margin the document's height is that of its text alone, which fitField() counts on
    // when it adds the padding.
    dependencies_.document->setDocumentMargin(0);
    // The conversation's text keeps the field's type, whoever made it.
    dependencies_.document->setDefaultFont(field_->font());
    auto* inBox = new QHBoxLayout(box_);
    inBox->setContentsMargins(kFieldPadX, kFieldPadY, 8, kFieldPadY);
    inBox->addWidget(field_);
    // Focus and resizes of the field reach eventFilter() through this.
    field_->installEventFilter(this);

    status_ = new QWidget(frame_);
    auto* statusRow = new QHBoxLayout(status_);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(4);
    statusRow->addStretch();
    statusText_ = new VLabel(QString(), textTheme().labelSmall, muted, status_);
    statusText_->setObjectName(QStringLiteral("chatReconnecting"));
    statusSpinner_ = new VLoader(1, 8, status_);
    statusRow->addWidget(statusText_);
    statusRow->addWidget(statusSpinner_);

    attach_ = new VIconButton(QStringLiteral("attach_file"), 24, muted, QString(), frame_);
    attach_->setObjectName(QStringLiteral("chatAttach"));
    connect(attach_, &QAbstractButton::clicked, this, [this] { showFilePicker(); });

    agent_ = new VTapArea([this] { showAgentPicker(agent_); }, {.radius = 20, .stateColor = onSurface}, frame_);
    agent_->setObjectName(QStringLiteral("chatAgentButton"));
    auto* agentRow = new QHBoxLayout(agent_);
    agentRow->setContentsMargins(10, 10, 10, 10);
    agentRow->setSpacing(6);
    agentIcon_ = new ChatAgentIcon(std::nullopt, 24, agent_);
    // Bold in the agent's own hue, as its glyph.
    agentName_ = new VLabel(QString(), textTheme().labelLarge.withWeight(700), onSurface, agent_);
    agentName_->setObjectName(QStringLiteral("chatAgentName"));
    agentRow->addWidget(agentIcon_);
    agentRow->addWidget(agentName_);

    emoji_ = new VIconButton(QStringLiteral("sentiment_satisfied"), 24, muted, QString(), frame_);
    emoji_->setObjectName(QStringLiteral("chatEmoji"));
    connect(emoji_, &QAbstractButton::clicked, this, [this] { showEmojiPicker(); });

    send_ = new ChatSendButton(frame_);
    connect(send_, &QAbstractButton::clicked, this, [this] { sendMessage(); });

    disclaimer_ = new VLabel(QString(), textTheme().bodySmall, muted, frame_);
    disclaimer_->setAlignment(Qt::AlignCenter);
    disclaimer_->setWordWrap(true);
    disclaimer_->setObjectName(QStringLiteral("chatDisclaimer"));

    strip_ = new QScrollArea(frame_);
    strip_->setObjectName(QStringLiteral("chatFiles"));
    strip_->setFrameShape(QFrame::NoFrame);
    strip_->setFocusPolicy(Qt::NoFocus);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip_->setFixedHeight(kStripHeight + 2);
    strip_->setWidgetResizable(true);
    strip_->viewport()->setAutoFillBackground(false);
    // Made without a parent, since setWidget() below hands it over to the scroll area.
    stripContent_ = new QWidget;
    stripContent_->setAutoFillBackground(false);
    tilesRow_ = new QHBoxLayout(stripContent_);
    tilesRow_->setContentsMargins(0, 0, 0, 0);
    tilesRow_->setSpacing(int(tokens::spaceSm));
    // The stretch stays the row's last item: it pushes the tiles to the left, and rebuildTiles()
    // inserts them in front of it.
    tilesRow_->addStretch();
    strip_->setWidget(stripContent_);

    badge_ = new QWidget(frame_);
    badge_->setObjectName(QStringLiteral("chatFilesBadge"));
    auto* badgeRow = new QHBoxLayout(badge_);
    badgeRow->setContentsMargins(4, 0, 4, 0);
    badgeRow->setSpacing(2);
    badgeSpinner_ = new VLoader(1.5, 14, badge_);
    auto* clip = new VIcon(QStringLiteral("attachment"), 20, muted, badge_);
    badgeCount_ = new VLabel(QString(), textTheme().labelMedium, muted, badge_);
    badgeRow->addWidget(badgeSpinner_);
    badgeRow->addWidget(clip);
    badgeRow->addWidget(badgeCount_);
    AccessibleTraits::of(badge_).setRole(QAccessible::StaticText);

    for (QWidget* widget : std::initializer_list<QWidget*>{box_, status_, attach_, agent_, emoji_, send_, disclaimer_, strip_, badge_}) {
        widget->hide();
    }

    // An edit made while the field has no focus and the emoji picker isn't writing came from
    // elsewhere, such as the clearing after a send. The old cursor then no longer marks a place
    // the person chose, so emojiCursor() must not offer it. The flag is settled first, before the
    // steps that react to the new text.
    connect(dependencies_.document, &QTextDocument::contentsChanged, this, [this] {
        if (!field_->hasFocus() && !panelEditing_) {
            cursorPlaced_ = false;
        }
        onTextChanged();
        fitField();
        render();
    });
    connect(field_, &QTextEdit::cursorPositionChanged, this, [this] { checkMention(); });
    // The tiles are made anew before render(), so that a strip the new layout brings in already
    // holds the current files.
    connect(files_, &ChatComposerFiles::changed, this, [this] {
        rebuildTiles();
        render();
    });
    connect(files_, &ChatComposerFiles::fileTooLarge, this, [this](const QString&) {
        helpers::notifyUser(this, l10n(this).chat().chatFileTooLarge(), {.type = FlushBarType::warning});
    });
    connect(files_, &ChatComposerFiles::documentsSelected, this, [this](int count) {
        helpers::notifyUser(this, l10n(this).chat().chatFileDocumentsSelected(count), {.type = FlushBarType::success});
    });
    connect(files_, &ChatComposerFiles::pickFailed, this, [this] {
        helpers::notifyUser(this, l10n(this).chat().chatFilePickFailed(), {.type = FlushBarType::error});
    });
    connect(files_, &ChatComposerFiles::uploaded, this, [this](const QString& name) {
        announce(this, l10n(this).chat().chatFileUploaded(name));
    });
    connect(files_, &ChatComposerFiles::uploadFailed, this, [this](const Failure& failure) {
        helpers::notifyUser(this, failureText(failure, l10n(this)), {.type = FlushBarType::error});
    });
    // The signal fires for each focus move in the application, so the composer redraws only when
    // its own state flips. The connection is kept because the destructor has to cut it early.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this] {
        if (const bool now = holdsFocus(); now != focused_) {
            focused_ = now;
            render();
        }
    });
    keepTranslated(this, [this](const AppLocalizations& texts) {
        const ChatTexts& chat = texts.chat();
        attach_->setAccessibleName(chat.chatComposerAttachFile());
        attach_->setToolTip(chat.chatComposerAttachFile());
        agent_->setAccessibleName(chat.chatComposerSelectAgent());
        agent_->setToolTip(chat.chatComposerSelectAgent());
        emoji_->setAccessibleName(chat.chatComposerAddEmoji());
        emoji_->setToolTip(chat.chatComposerAddEmoji());
        send_->setAccessibleName(chat.chatComposerSend());
        send_->setToolTip(chat.chatComposerSend());
        field_->setAccessibleName(chat.chatComposerField());
        statusText_->setText(chat.chatComposerReconnecting());
        disclaimer_->setText(chat.chatComposerDisclaimer());
        // The placeholder is translated too, but it depends on the inputs and is set in render().
        render();
    });
    render();
}

// The focused field gives its focus up while the children are deleted, after this part of the
// composer is gone: the watch must not redraw it then.
ChatInput::~ChatInput()
{
    disconnect(focusWatch_);
}

// Field is complete only in this source file, and turning a Field* into a QTextEdit* needs the
// complete type, so this can't move into the header.
QTextEdit* ChatInput::field() const
{
    return field_;
}

ChatAgentPicker* ChatInput::agentPicker() const
{
    return agentPicker_;
}

ChatFileSheet* ChatInput::fileSheet() const
{
    return fileSheet_;
}

ChatEmojiPicker* ChatInput::emojiPicker() const
{
    return emojiPicker_;
}

// The files learn of the channel before render(), which reads their state.
void ChatInput::setInputs(Inputs inputs)
{
    inputs_ = std::move(inputs);
    files_->setChannel(inputs_.channelId);
    render();
}

// The focus is in the composer or in a picker it opened (which hands it back when it closes).
bool ChatInput::holdsFocus() const
{
    // While a picker is open the last known state is held. Otherwise the focus moving into the
    // picker would count as leaving the composer, and on a narrow window the layout would fall
    // back to its resting form, hiding the emoji button that the emoji picker is anchored to.
    if (agentPicker_ || fileSheet_ || emojiPicker_) {
        return focused_;
    }
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

bool ChatInput::isNarrow() const
{
    return !isDesktopDevice(this);
}

// The part of the parent's height the composer takes on a narrow window. Attached files raise it
// to kNarrowWithFiles only while focused; at rest they show as a badge, which needs no extra room.
qreal ChatInput::narrowShare() const
{
    if (!focused_) {
        return kNarrowRest;
    }
    return files_->selectedFiles().empty() ? kNarrowFocused : kNarrowWithFiles;
}

// In a bot conversation without a chosen agent the hint is built with an empty name.
QString ChatInput::hintText() const
{
    const ChatTexts& texts = l10n(this).chat();
    const QString start = inputs_.isBot
        ? texts.chatAgentHint(inputs_.selectedAgent ? inputs_.selectedAgent->slug : QString())
        : texts.chatComposerTypeMessage();
    return start + u' ' + texts.chatComposerEnterToSend();
}

// Decides only how the send button looks, through render(); sendMessage() makes its own checks.
// Text of nothing but spaces or line breaks is no content, while a single selected file is enough.
bool ChatInput::canSend() const
{
    const bool content = !dependencies_.document->toPlainText().trimmed().isEmpty() || !files_->selectedFiles().empty();
    return content && inputs_.isEnabled && !files_->isUploading() && !files_->hasUploadRunning();
}

// Enter sends only when there is text. With files attached and a blank field the key does nothing,
// and the message goes out through the button instead. The key press is used up either way, so a
// refused Enter doesn't add a line.
void ChatInput::handleEnterSend()
{
    if (files_->isUploading() || files_->hasUploadRunning() || !inputs_.isEnabled) {
        return;
    }
    if (!dependencies_.document->toPlainText().trimmed().isEmpty()) {
        sendMessage();
    }
}

void ChatInput::sendMessage()
{
    // A file still uploading would be left out or join a later message: the send waits for it.
    if (files_->hasUploadRunning() || files_->isUploading()) {
        return;
    }
    const QString text = dependencies_.document->toPlainText().trimmed();
    const std::vector<Attachment> attachments = files_->uploadedAttachments();
    // Checked on the uploaded attachments, not the selected files: a selected file that yielded no
    // attachment isn't enough for a message.
    if (text.isEmpty() && attachments.empty()) {
        return;
    }
    // The callback may lead to the composer being deleted. The guard is tested after the call, and
    // no member may be touched before that test.
    QPointer<ChatInput> self(this);
    if (!dependencies_.onSendMessage(text, attachments) || !self) {
        return; // refused: the text and the files stay for another try
    }
    // Emptying the document emits contentsChanged at once, so onTextChanged() also reports the end
    // of typing when the composer is visible.
    dependencies_.document->setPlainText(QString());
    files_->clear();
}

void ChatInput::typing(bool isTyping)
{
    [[maybe_unused]] auto added = dependencies_.chat->add(std::make_shared<const ChatNotifyTyping>(inputs_.channelId, isTyping));
}

// Reports typing only when the draft turns from empty to not empty or back. Typing "h" and "i" and
// then erasing both gives one true at "h", nothing at "i" and one false at the end. A space counts
// as typing, since isEmpty() doesn't trim. While hidden the composer reports nothing and isTyping_
// keeps its last value.
void ChatInput::onTextChanged()
{
    if (!isVisible()) {
        return;
    }
    const bool empty = dependencies_.document->isEmpty();
    if (!empty && !isTyping_) {
        isTyping_ = true;
        typing(true);
    } else if (empty && isTyping_) {
        isTyping_ = false;
        typing(false);
    }
    checkMention();
}

// Runs on text changes and on cursor moves, so one typed "@" can bring it here twice; the open
// picker stops the second call.
void ChatInput::checkMention()
{
    if (!isVisible() || agentPicker_ || !lastCharacterIsAt(dependencies_.document->toPlainText())) {
        return;
    }
    // cursorRect() is in the viewport's coordinates, so the viewport has to be the anchor and not
    // the field itself.
    showAgentPicker(field_->viewport(), field_->cursorRect());
}

void ChatInput::showAgentPicker(QWidget* anchor, QRect anchorRect)
{
    if (agentPicker_) {
        return;
    }
    // The picker's callback holds a guarded pointer, so a choice made after the composer is gone
    // does nothing.
    QPointer<ChatInput> self(this);
    auto* picker = new ChatAgentPicker(inputs_.agents, inputs_.selectedAgent, [self](const ChatAgent& agent) {
        if (!self) {
            return;
        }
        // The popup is closed before the choice is passed on, so whatever the handler changes no
        // longer meets an open picker.
        if (PresenterOverlay* overlay = PresenterOverlay::of(self->agentPicker_)) {
            overlay->close();
        }
        self->dependencies_.onAgentSelected(agent);
    });
    // Set before the popup opens: once the popup takes the focus, holdsFocus() has to find the
    // picker already there.
    agentPicker_ = picker;
    [[maybe_unused]] auto closed = vShowPopup(picker, anchor, anchorRect);
}

void ChatInput::showFilePicker()
{
    // A second click while the sheet is open is ignored, so fileSheet_ refers to one sheet at a
    // time.
    if (fileSheet_) {
        return;
    }
    auto* sheet = new ChatFileSheet([this] { pick(ChatComposerFiles::PickKind::gallery); },
                                    [this] { pick(ChatComposerFiles::PickKind::documents); });
    sheet->setBusy(files_->isUploading());
    fileSheet_ = sheet;
    [[maybe_unused]] auto closed = vShowModalBottomSheet(sheet, this, {.isDismissible = true});
}

// Runs one choice of the sheet, pictures or documents. The kind selects the dialog's title, filter
// and extensions together, and the same kind goes to pickFiles(), so the two can't disagree.
void ChatInput::pick(ChatComposerFiles::PickKind kind)
{
    const ChatTexts& texts = l10n(this).chat();
    const bool pictures = kind == ChatComposerFiles::PickKind::gallery;
    FilePickerRequest request{.title = pictures ? texts.chatFileViewGallery() : texts.chatFileUploadFile(),
                              .filterName = pictures ? texts.chatFileImagesFilter() : texts.chatFileDocumentsFilter(),
                              .extensions = pictures ? ChatComposerFiles::pictureExtensions()
                                                     : ChatComposerFiles::documentExtensions(),
                              .allowMultiple = true};
    if (fileSheet_) {
        fileSheet_->setBusy(true);
    }
    // The composer is the context, so the continuation is dropped if it is destroyed while the
    // files are being picked. The sheet may have been closed in the meantime, hence the test
    // inside.
    QCoro::connect(files_->pickFiles(kind, this, std::move(request)), this, [this] {
        if (!fileSheet_) {
            return;
        }
        fileSheet_->setBusy(false);
        // The sheet stays for kSheetCloseMs before it closes. It is the timer's context, so its
        // deletion cancels the wait, and the copied pointer keeps the close to this sheet even if
        // another has been opened since.
        QTimer::singleShot(kSheetCloseMs, fileSheet_.data(), [sheet = fileSheet_] {
            if (PresenterOverlay* overlay = PresenterOverlay::of(sheet)) {
                overlay->close();
            }
        });
    });
}

// Gives the cursor the emoji should go to, or none when the person hasn't placed one. Asking also
// marks the picker as the one editing: until placeCursor clears the mark, the contentsChanged
// handler won't take the edit for one from outside and forget the cursor.
std::optional<QTextCursor> ChatInput::emojiCursor()
{
    panelEditing_ = true;
    return cursorPlaced_ ? std::optional<QTextCursor>(field_->textCursor()) : std::nullopt;
}

void ChatInput::showEmojiPicker()
{
    if (emojiPicker_) {
        return;
    }
    // The picker writes straight into the document, not through the field, so it has to hand back
    // the cursor for the field to follow.
    EmojiTarget target{.document = dependencies_.document,
                       .cursor = [this] { return emojiCursor(); },
                       .placeCursor = [this](const QTextCursor& cursor) {
                           field_->setTextCursor(cursor);
                           cursorPlaced_ = true;
                           panelEditing_ = false;
                       }};
    auto* picker = new ChatEmojiPicker(std::move(target));
    emojiPicker_ = picker;
    [[maybe_unused]] auto closed = vShowPopup(picker, emoji_);
}

// Reads the tiles off the row itself, in the order of the files. The closing stretch has no
// widget, so the cast gives null and it is skipped.
std::vector<ChatFileTile*> ChatInput::fileTiles() const
{
    std::vector<ChatFileTile*> tiles;
    for (int i = 0; i < tilesRow_->count(); ++i) {
        if (auto* tile = qobject_cast<ChatFileTile*>(tilesRow_->itemAt(i)->widget())) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

void ChatInput::rebuildTiles()
{
    // fileTiles() returns a copy, so the row can be changed during the loop. The old tiles leave
    // the row at once but are deleted later: a tile's own remove button can be what led here, and
    // its handler may still be running.
    for (ChatFileTile* tile : fileTiles()) {
        tilesRow_->removeWidget(tile);
        tile->deleteLater();
        tile->hide();
    }
    const std::vector<ComposerFile>& files = files_->selectedFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        // The tile remembers the file's key, not its index, and looks the place up on use. With
        // files A, B and C, C stands at 2, but at 1 once A is gone. A file no longer in the list
        // is ignored.
        auto* tile = new ChatFileTile(files[i], [this, key = files[i].key] {
            const auto& shown = files_->selectedFiles();
            const auto at = std::find_if(shown.begin(), shown.end(), [key](const ComposerFile& file) { return file.key == key; });
            if (at != shown.end()) {
                files_->remove(int(at - shown.begin()));
            }
        });
        tilesRow_->insertWidget(int(i), tile);
    }
    badgeCount_->setText(QString::number(files.size()));
    badge_->setAccessibleName(l10n(this).chat().chatFilesAttached(int(files.size())));
}

void ChatInput::fitField()
{
    const int lines = int(std::ceil(dependencies_.document->size().height()));
    const int line = QFontMetrics(field_->font()).lineSpacing();
    const int wanted = std::max(lines, line) + 2 * kFieldPadY;
    box_->setFixedHeight(std::clamp(wanted, kFieldMin, kFieldMax));
}

// Safe to repeat, as it only copies the present state into the widgets. arrange() comes last and
// skips its costly part when the arrangement is unchanged.
void ChatInput::render()
{
    if (fileSheet_) {
        fileSheet_->setBusy(files_->isUploading());
    }
    agentIcon_->setSlug(inputs_.selectedAgent ? std::optional<QString>(inputs_.selectedAgent->slug) : std::nullopt);
    agentName_->setText(inputs_.selectedAgent ? inputs_.selectedAgent->name : QString());
    agentName_->setColor(agentToneOf(inputs_.selectedAgent ? std::optional(inputs_.selectedAgent->slug) : std::nullopt));
    attach_->setEnabled(!files_->isUploading());
    field_->setPlaceholderText(hintText());
    send_->setReady(canSend());
    send_->setBusy(files_->isUploading() || files_->hasUploadRunning());
    // Any status but connected shows the line. Only the text and spinner inside status_ are
    // switched; the row itself keeps its fixed height, so the field doesn't jump when the
    // connection drops.
    const bool reconnecting = inputs_.socketStatus != SocketStatus::connected;
    statusText_->setVisible(reconnecting);
    statusSpinner_->setVisible(reconnecting);
    badgeSpinner_->setVisible(files_->isUploading() || files_->hasUploadRunning());
    arrange();
}

// The layout is made again only when what it holds changes: the window's width class, the focus
// on a narrow window, the conversation kind and what it shows.
void ChatInput::arrange()
{
    const bool narrow = isNarrow();
    const bool agents = inputs_.isBot && !inputs_.agents.empty();
    const bool hasFiles = !files_->selectedFiles().empty();
    // One digit for each condition. A focused narrow bot chat with agents, no files, input enabled
    // and an agent chosen gives "1111011". Any new condition the layouts below depend on has to
    // join this key, or a change in it won't show.
    const QString key = QStringLiteral("%1%2%3%4%5%6%7")
                            .arg(narrow).arg(focused_).arg(inputs_.isBot).arg(agents).arg(hasFiles)
                            .arg(inputs_.isEnabled).arg(bool(inputs_.selectedAgent));
    // Comes before the early return because the height also follows the parent's, which isn't in
    // the key. The wide branch lifts the limits that setFixedHeight() left behind.
    if (narrow) {
        const QWidget* area = parentWidget() ? parentWidget() : this;
        setFixedHeight(int(area->height() * narrowShare()));
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    if (key == arrangement_) {
        return;
    }
    arrangement_ = key;
    // A widget takes a new layout only once its old one is gone. Deleting a layout also deletes
    // the layouts nested in it but not the widgets, which stay children of frame_ and can be
    // placed again.
    delete frame_->layout();
    delete layout();
    // Elsewhere the agent button shows its icon alone.
    agentName_->setVisible(narrow && focused_ && inputs_.selectedAgent);
    // What the new layout holds; the rest is hidden after, so a control that stays keeps the focus.
    std::vector<QWidget*> used;
    const auto shown = [&used](QWidget* widget) {
        used.push_back(widget);
        return widget;
    };
    // The frame takes the width until it reaches kMaxWidth; the stretches on both sides share what
    // is left and keep it centred.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(int(tokens::spaceLg), 0, int(tokens::spaceLg), 0);
    outer->addStretch(0);
    outer->addWidget(frame_, 1);
    outer->addStretch(0);
    frame_->setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout(frame_);
    column->setContentsMargins(0, int(tokens::spaceSm), 0, 0);
    column->setSpacing(0);
    // A bot conversation leads with the agent button, or with nothing when there are no agents;
    // other conversations lead with the attach button.
    QWidget* leading = inputs_.isBot ? (agents ? static_cast<QWidget*>(agent_) : nullptr) : static_cast<QWidget*>(attach_);
    if (!narrow) {
        if (hasFiles) {
            column->addWidget(shown(strip_));
            column->addSpacing(int(tokens::spaceMd));
        }
        auto* row = new QHBoxLayout;
        row->setSpacing(int(tokens::spaceSm));
        if (leading) {
            auto* leadingColumn = new QVBoxLayout;
            leadingColumn->addStretch();
            leadingColumn->addWidget(shown(leading));
            // Lifts the button by the height of the connection line, so it ends level with the
            // field and not with the line below it.
            leadingColumn->addSpacing(kStatusHeight);
            row->addLayout(leadingColumn);
        }
        auto* fieldColumn = new QVBoxLayout;
        fieldColumn->setSpacing(int(tokens::spaceXxs));
        fieldColumn->addWidget(shown(box_));
        status_->setFixedHeight(kStatusHeight);
        fieldColumn->addWidget(shown(status_));
        row->addLayout(fieldColumn, 1);
        auto* trailing = new QHBoxLayout;
        trailing->setSpacing(int(tokens::spaceXs));
        trailing->addWidget(shown(emoji_), 0, Qt::AlignVCenter);
        trailing->addWidget(shown(send_), 0, Qt::AlignVCenter);
        auto* trailingColumn = new QVBoxLayout;
        trailingColumn->addStretch();
        trailingColumn->addLayout(trailing);
        // Level with the field, above the connection line.
        trailingColumn->addSpacing(kStatusHeight - 4);
        row->addLayout(trailingColumn);
        column->addLayout(row);
        if (inputs_.isBot) {
            column->addSpacing(int(tokens::spaceXs));
            column->addWidget(shown(disclaimer_));
        }
        column->addSpacing(int(tokens::spaceXl));
    } else if (!focused_) {
        // Narrow and at rest: the connection line on top, then a single row, where the badge with
        // the file count stands in for the strip.
        status_->setFixedHeight(kStatusHeight);
        column->addWidget(shown(status_));
        auto* row = new QHBoxLayout;
        row->setSpacing(int(tokens::spaceSm));
        if (leading) {
            row->addWidget(shown(leading));
        }
        row->addWidget(shown(box_), 1);
        if (hasFiles) {
            row->addWidget(shown(badge_));
        }
        column->addLayout(row);
        column->addStretch();
    } else {
        // Narrow and focused: the field has the full width with the files and buttons beneath it,
        // and the connection line is left out.
        column->addWidget(shown(box_));
        column->addSpacing(int(tokens::spaceSm));
        if (hasFiles) {
            column->addWidget(shown(strip_));
            column->addSpacing(int(tokens::spaceSm));
        }
        auto* actions = new QHBoxLayout;
        actions->setSpacing(int(tokens::spaceXs));
        if (!inputs_.isBot) {
            actions->addWidget(shown(attach_));
        }
        actions->addWidget(shown(emoji_));
        if (agents) {
            actions->addWidget(shown(agent_));
        }
        actions->addStretch();
        // The only layout that drops the send button when input is disabled; in the wide one it
        // stays.
        if (inputs_.isEnabled) {
            actions->addWidget(shown(send_));
        }
        column->addLayout(actions);
        if (inputs_.isBot) {
            column->addWidget(shown(disclaimer_));
        }
        column->addStretch();
    }
    // box_ is part of all three layouts, so the field is never hidden here and keeps the focus
    // that may have caused the change.
    for (QWidget* widget : std::initializer_list<QWidget*>{box_, status_, attach_, agent_, emoji_, send_, disclaimer_, strip_, badge_}) {
        widget->setVisible(std::find(used.begin(), used.end(), widget) != used.end());
    }
    fitField();
}

// Watches the field, the window and the parent. It only reacts and passes each event on, so none
// is swallowed.
bool ChatInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::FocusIn) {
        cursorPlaced_ = true;
    }
    // A new width wraps the text differently, which changes the height it needs.
    if (watched == field_ && event->type() == QEvent::Resize) {
        fitField();
    }
    // The window's size can change the device class, so the whole arrangement is looked at again.
    if (watched == window() && event->type() == QEvent::Resize) {
        render();
    }
    // The parent can be resized while the window stays as it is; only the height has to follow
    // then.
    if (parentWidget() && watched == parentWidget() && event->type() == QEvent::Resize && isNarrow()) {
        setFixedHeight(int(parentWidget()->height() * narrowShare()));
    }
    return QWidget::eventFilter(watched, event);
}

void ChatInput::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window and the parent are looked up at the first show, as the composer may not have its
    // final place when it is built. The filters go in once, so a composer moved to another window
    // afterwards would still watch the first one.
    if (!shownOnce_) {
        shownOnce_ = true;
        window()->installEventFilter(this);
        if (parentWidget()) {
            parentWidget()->installEventFilter(this);
        }
        render();
        // On a narrow window focusing the field would switch straight to the taller focused
        // layout, so there it waits for the person.
        if (!isNarrow()) {
            field_->setFocus(Qt::OtherFocusReason);
        }
    }
}

} // namespace velmora
