#pragma once

#include "core/common/entity/article.h"
#include "core/common/entity/attachment.h"
#include "core/common/entity/chat_agent.h"
#include "core/common/entity/chat_source.h"
#include "core/services/images/image_source.h"
#include "features/chat/presentation/widgets/chat_articles.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace velmora {

// Everything one bubble shows, given by whoever lists the message (the conversation, the pinned view).
struct ChatMessageFields {
    qint64 id = 0;
    // HTML from people, markdown from the assistant.
    QString text;
    bool isMe = false;
    // The header's ready-made time.
    QString time;
    bool isPending = false;
    bool isSent = false;
    bool isFailed = false;
    // None: no header line at all.
    std::optional<QString> authorName;
    std::optional<ImageSource> avatar;
    std::optional<QString> parentText;
    std::optional<QString> parentAuthorName;
    std::function<void()> onParentTap;
    std::function<void(qint64 id)> onResend;
    std::vector<Attachment> attachments;
    bool isEdited = false;
    // A group channel.
    bool isChannel = false;
    // The assistant's channel, for both sides of it.
    bool isBot = false;
    std::optional<ChatAgent> agentType;
    std::vector<ChatSource> sources;
    std::vector<Article> articles;
    QStringList followUpQuestions;
    std::function<void(const QString& question)> onFollowUpQuestion;
    ChatArticles::SendMessage onSendMessage;
};

// Which parts of the bubble stand, from its fields alone.
struct ChatMessageParts {
    bool header = false;
    bool failureIcon = false;
    bool time = false;
    bool sourcesChip = false;
    bool papersChip = false;
    bool agentChip = false;
    bool progressChip = false;
    bool retry = false;
    bool replyPreview = false;
    bool sourceCards = false;
    bool sourceImages = false;
    bool actions = false;
    bool followUps = false;
    // Markdown in the assistant's channel, sanitised HTML elsewhere.
    bool markdown = false;

    friend bool operator==(const ChatMessageParts&, const ChatMessageParts&) = default;
};

ChatMessageParts chatMessagePartsOf(const ChatMessageFields& fields);

// The valid picture addresses of all the sources, source by source.
QStringList sourceImageUrlsOf(const std::vector<ChatSource>& sources);

// The text Copy puts on the clipboard: the real tags removed, entities and markdown as written.
QString copiedTextOf(const QString& text);

} // namespace velmora
