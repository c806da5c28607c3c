#pragma once

#include "core/common/entity/chat_llm.h"

#include <QString>

#include <optional>

namespace velmora {

// The user's report configuration, sent with every message to the assistant.
struct ChatConfig {
    std::optional<qint64> partnerId;
    std::optional<ChatLlm> llm;
    bool webSearchEnabled = true;
    QString reportType = QStringLiteral("research_report");
    QString reportSource = QStringLiteral("web");
    QString reportTone = QStringLiteral("objective");
    QString reportCitationStyle = QStringLiteral("APA");
    QString language = QStringLiteral("english");

    // The configuration used until the server's is known: the empty model and the default report.
    static ChatConfig getDefault();

    friend bool operator==(const ChatConfig&, const ChatConfig&) = default;
};

} // namespace velmora
