#pragma once

#include "features/chat/presentation/widgets/message/chat_message_fields.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class AnswerExports;
class AppConfigurationCubit;
class ChatAgentChip;
class ChatMessageFlags;
class ChatMessageHeights;
class ChatMessagePictures;
class ChatPillButton;
class ChatReplyMessage;
class ChatSourceCard;
class ChatSourceChip;
class ChatSourceImages;
class FileDownloads;
class ImageLoader;
class ResearchService;
class RichTextView;
class SourceImagesPositions;
class VFileCard;
class VIconButton;
class VLabel;
class VPressable;
class VUserAvatar;

// One message of a conversation as the person sees it: the avatar, then a column with the header
// (name, time or failure, chips, "In progress" or Retry), the quoted parent, the answer's sources or
// their pictures, the pictures and files, the text (the assistant's markdown, people's sanitised
// HTML), "(Edited)", and under an assistant answer Copy, Export to PDF, Share and the related
// questions. A row widget: `bind` shows another message in it; its height for a width is known
// before it is shown (ChatMessageHeights keeps it per message).
class ChatMessage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAvatarGap = 16;
    static constexpr int kBubbleGap = 15;
    static constexpr int kSourceCardsHeight = 80;

    struct Dependencies {
        std::shared_ptr<ImageLoader> images;
        std::shared_ptr<FileDownloads> downloads;
        // The server's address, which pictures' addresses start with.
        QString serverAddress;
        // Pictures within people's HTML come only from this server; none shows only inline ones.
        std::shared_ptr<ResearchService> server;
        // Copy's confirmation, by message id; none: a bubble of its own.
        std::shared_ptr<ChatMessageFlags> flags;
        // The bubbles' heights, by message id and width; none: a bubble of its own.
        std::shared_ptr<ChatMessageHeights> heights;
        // Export and share, by message id; none: the two buttons are left out.
        std::shared_ptr<AnswerExports> exports;
        std::shared_ptr<SourceImagesPositions> positions;
        // The plan the papers panel's actions go by.
        std::shared_ptr<AppConfigurationCubit> configuration;
    };

    explicit ChatMessage(Dependencies dependencies, QWidget* parent = nullptr);
    ~ChatMessage() override;

    void bind(ChatMessageFields fields);
    const ChatMessageFields& fields() const { return fields_; }
    const ChatMessageParts& parts() const { return parts_; }

    // Puts the text without its tags on the clipboard and shows "Copied" for a second.
    void copyToClipBoard();
    // The message's pictures over the whole window, from `index`.
    void openImageSlideshow(int index);

    // What the bubble holds now (null where a part is left out).
    VPressable* ownAvatar() const { return ownAvatar_; }
    VUserAvatar* avatar() const { return avatar_; }
    QWidget* header() const { return header_; }
    VLabel* nameLabel() const { return name_; }
    VLabel* timeLabel() const { return time_; }
    QWidget* failureIcon() const { return failureIcon_; }
    ChatSourceChip* sourcesChip() const { return sourcesChip_; }
    ChatSourceChip* papersChip() const { return papersChip_; }
    ChatAgentChip* agentChip() const { return agentChip_; }
    QWidget* progressChip() const { return progressChip_; }
    ChatPillButton* retryButton() const { return retry_; }
    VPressable* replyPreview() const { return reply_; }
    QScrollArea* sourceCards() const { return sourceCards_; }
    ChatSourceImages* sourceImages() const { return sourceImages_; }
    ChatMessagePictures* pictures() const { return pictures_; }
    const std::vector<VFileCard*>& fileCards() const { return files_; }
    RichTextView* textView() const { return text_; }
    VLabel* editedLabel() const { return edited_; }
    ChatPillButton* copyButton() const { return copy_; }
    ChatPillButton* exportButton() const { return export_; }
    ChatPillButton* shareButton() const { return share_; }
    QWidget* followUps() const { return followUps_; }
    const std::vector<QWidget*>& followUpCards() const { return followUpCards_; }
    const std::vector<VIconButton*>& followUpButtons() const { return followUpButtons_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();
    QWidget* buildAvatar();
    QWidget* buildHeader();
    QWidget* buildReply();
    QWidget* buildSourceCards();
    void buildBody(QVBoxLayout* column);
    void buildAttachments(QVBoxLayout* column);
    QWidget* buildActionButtons();
    QWidget* buildFollowUpQuestions();
    void showFlags();
    void clearParts();

    Dependencies dependencies_;
    std::shared_ptr<ChatMessageFlags> flags_;
    std::shared_ptr<ChatMessageHeights> heights_;
    ChatMessageFields fields_;
    // What the height follows in the parts built now.
    std::size_t shape_ = 0;
    ChatMessageParts parts_;
    bool bound_ = false;
    QHBoxLayout* row_;
    QPointer<QWidget> content_;

    VPressable* ownAvatar_ = nullptr;
    VUserAvatar* avatar_ = nullptr;
    QWidget* header_ = nullptr;
    VLabel* name_ = nullptr;
    VLabel* time_ = nullptr;
    QWidget* failureIcon_ = nullptr;
    ChatSourceChip* sourcesChip_ = nullptr;
    ChatSourceChip* papersChip_ = nullptr;
    ChatAgentChip* agentChip_ = nullptr;
    QWidget* progressChip_ = nullptr;
    ChatPillButton* retry_ = nullptr;
    VPressable* reply_ = nullptr;
    QScrollArea* sourceCards_ = nullptr;
    ChatSourceImages* sourceImages_ = nullptr;
    ChatMessagePictures* pictures_ = nullptr;
    std::vector<VFileCard*> files_;
    RichTextView* text_ = nullptr;
    VLabel* edited_ = nullptr;
    ChatPillButton* copy_ = nullptr;
    ChatPillButton* export_ = nullptr;
    ChatPillButton* share_ = nullptr;
    QWidget* followUps_ = nullptr;
    std::vector<QWidget*> followUpCards_;
    std::vector<VIconButton*> followUpButtons_;
};

} // namespace velmora
