#pragma once

#include "core/common/entity/article.h"
#include "core/common/entity/attachment.h"
#include "core/common/entity/chat_agent.h"
#include "core/common/entity/chat_source.h"
#include "core/common/entity/message_author.h"
#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velmora {

// A chat or notification message. Fields the client only carries along stay JSON, as sent.
struct Message {
    qint64 id = 0; // a temporary id until the message is posted
    Json attachmentIds = Json::array();
    std::vector<Attachment> attachments;
    std::optional<MessageAuthor> author;
    std::optional<QString> body;
    std::optional<QString> createDate;
    std::optional<QString> date;
    std::optional<QString> defaultSubject;
    std::optional<QString> emailFrom;
    bool isDiscussion = false;
    bool isNote = false;
    Json linkPreviews = Json::array();
    std::optional<QString> messageType;
    std::optional<QString> model;
    Json notifications = Json::array();
    std::shared_ptr<const Message> parentMessage; // the message this one answers, if any
    Json pinnedAt;
    Json ratingId;
    Json reactions = Json::array();
    bool needaction = false;
    Json recipients = Json::array();
    std::optional<QString> recordName;
    qint64 resId = 0; // the thread record: the channel id for chat messages
    Json scheduledDatetime;
    std::optional<QString> subject;
    std::optional<QString> subtypeDescription;
    QString writeDate;
    std::optional<double> researchPoints;
    bool purchasePoints = false;
    std::optional<ChatAgent> agent;
    std::vector<ChatSource> sources;
    std::vector<Article> articles;
    QStringList followUpQuestions;
    std::optional<QString> report;
    QString state = QStringLiteral("in_progress");
    std::optional<QString> jobUuid;

    // The same message in a new processing state.
    Message copyWith(QString newState) const;
};

} // namespace velmora
