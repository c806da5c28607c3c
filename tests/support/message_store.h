#pragma once

// Server message stores as the bus and the chat routes send them, for tests.

#include "core/utils/json.h"

#include <QString>

#include <utility>
#include <vector>

namespace velmora::test {

// A message of the server's message store, with the keys every message carries.
inline Json storeMessage(qint64 id, qint64 authorId, qint64 threadId, const QString& body)
{
    return Json{{"id", id},
                {"body", body},
                {"author", {{"id", authorId}}},
                {"thread", {{"id", threadId}, {"model", "discuss.channel"}}},
                {"parentMessage", false},
                {"attachment_ids", Json::array()},
                {"res_id", threadId},
                {"model", "discuss.channel"},
                {"message_type", "comment"},
                {"write_date", "2025-05-01 10:00:00"}};
}

// A message store with the messages and their authors (partner id, name).
inline Json messageStore(const std::vector<Json>& messages, const std::vector<std::pair<qint64, QString>>& authors)
{
    Json partners = Json::array();
    for (const auto& [id, name] : authors) {
        partners.push_back(Json{{"id", id}, {"name", name}});
    }
    return Json{{"mail.message", messages}, {"res.partner", partners}, {"ir.attachment", Json::array()}};
}

} // namespace velmora::test
