#pragma once

#include "core/common/entity/attachment.h"
#include "core/common/entity/chat_agent.h"
#include "core/platform/file_picker.h"
#include "core/services/research/bus/socket_status.h"
#include "features/chat/presentation/widgets/chat_composer_files.h"

#include <QPointer>
#include <QTextCursor>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QTextDocument;
class QTextEdit;

namespace velmora {

class ChatAgentPicker;
class ChatAgentIcon;
class ChatBloc;
class ChatEmojiPicker;
class ChatFileSheet;
class ChatFileTile;
class ChatSendButton;
class VIconButton;
class VLabel;
class VLoader;
class VSurface;
class VTapArea;

// The composer at the foot of a conversation. From a window 800 wide: the files, then a row of the
// attach button (conversations between people) or the agent button (the assistant's, with agents),
// the growing field (44 to 120 high, then scrolling) with the connection line under it, the emoji and
// send buttons; the assistant's disclaimer below. On a narrower window it takes 0.1 of the height
// around the field, and once it holds the focus 0.3, or 0.6 with files, showing its buttons.
//
// Enter alone sends the trimmed text; Shift+Enter breaks the line. The first character typed tells
// the others the person types, an empty field that they stopped. A text ending in "@" opens the agent
// picker at the caret. Each file uploads on its own; sending waits while a shown file still uploads,
// and the text and files clear only once the conversation took the message.
class ChatInput final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFieldMin = 44;
    static constexpr int kFieldMax = 120;
    static constexpr int kMaxWidth = 800;
    static constexpr qreal kNarrowRest = 0.1;
    static constexpr qreal kNarrowFocused = 0.3;
    static constexpr qreal kNarrowWithFiles = 0.6;
    // The file sheet closes this long after a pick ended.
    static constexpr int kSheetCloseMs = 1000;

    // What the conversation gives on every redraw.
    struct Inputs {
        qint64 channelId = 0;
        bool isBot = false;
        // Sending is allowed: no assistant work under way.
        bool isEnabled = true;
        SocketStatus socketStatus = SocketStatus::connected;
        std::vector<ChatAgent> agents;
        std::optional<ChatAgent> selectedAgent;
    };

    struct Dependencies {
        std::shared_ptr<ChatBloc> chat;
        std::shared_ptr<FilePicker> filePicker;
        // The conversation's text, which outlives the composer.
        QTextDocument* document = nullptr;
        std::function<void(const ChatAgent&)> onAgentSelected;
        // True when the conversation took the message (its checks may refuse it).
        std::function<bool(const QString& message, const std::vector<Attachment>& attachments)> onSendMessage;
    };

    ChatInput(Dependencies dependencies, QWidget* parent = nullptr);
    ~ChatInput() override;

    void setInputs(Inputs inputs);
    const Inputs& inputs() const { return inputs_; }

    // Enter alone in the field: sends a non-blank text unless sending waits or is not allowed.
    void handleEnterSend();
    // The send button: the trimmed text with the attachments of the files shown.
    void sendMessage();
    bool canSend() const;
    void showAgentPicker(QWidget* anchor, QRect anchorRect = {});
    void showFilePicker();
    void showEmojiPicker();

    // The hint the field shows.
    QString hintText() const;
    bool isNarrow() const;
    // The narrow layout's share of the height, by focus and files.
    qreal narrowShare() const;

    ChatComposerFiles& files() { return *files_; }
    QTextEdit* field() const;
    ChatSendButton* sendButton() const { return send_; }
    VIconButton* attachButton() const { return attach_; }
    VTapArea* agentButton() const { return agent_; }
    VIconButton* emojiButton() const { return emoji_; }
    QWidget* statusLine() const { return status_; }
    VLabel* disclaimer() const { return disclaimer_; }
    VSurface* fieldBox() const { return box_; }
    std::vector<ChatFileTile*> fileTiles() const;
    // The pickers while they are open; null otherwise.
    ChatAgentPicker* agentPicker() const;
    ChatFileSheet* fileSheet() const;
    ChatEmojiPicker* emojiPicker() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onTextChanged();
    void checkMention();
    void typing(bool isTyping);
    void render();
    void arrange();
    void rebuildTiles();
    void fitField();
    void pick(ChatComposerFiles::PickKind kind);
    std::optional<QTextCursor> emojiCursor();
    bool holdsFocus() const;

    Dependencies dependencies_;
    Inputs inputs_;
    ChatComposerFiles* files_;
    bool isTyping_ = false;
    bool shownOnce_ = false;
    // The person placed the cursor (the field had the focus) since the text was last set for them.
    bool cursorPlaced_ = false;
    bool panelEditing_ = false;
    bool focused_ = false;
    QMetaObject::Connection focusWatch_;
    // What the layout was last built for.
    QString arrangement_;

    class Field;
    Field* field_;
    VSurface* box_;
    QWidget* status_;
    VLabel* statusText_;
    VLoader* statusSpinner_;
    VIconButton* attach_;
    VTapArea* agent_;
    ChatAgentIcon* agentIcon_;
    VLabel* agentName_;
    VIconButton* emoji_;
    ChatSendButton* send_;
    VLabel* disclaimer_;
    QScrollArea* strip_;
    QWidget* stripContent_;
    QHBoxLayout* tilesRow_;
    QWidget* badge_;
    VLabel* badgeCount_;
    VLoader* badgeSpinner_;
    QWidget* frame_;
    QPointer<ChatAgentPicker> agentPicker_;
    QPointer<ChatFileSheet> fileSheet_;
    QPointer<ChatEmojiPicker> emojiPicker_;
};

} // namespace velmora
