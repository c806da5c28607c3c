#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace velmora {

// The author of a message; also a channel member. Authors are the same person when their ids match.
struct MessageAuthor {
    bool active = false;
    std::optional<QString> email;
    qint64 id = 0;
    QString imStatus;
    bool isInternalUser = false;
    bool isCompany = false;
    std::optional<QString> name;
    std::optional<qint64> userId;
    std::optional<QString> writeDate;

    // The placeholder author of loading views.
    static MessageAuthor skeleton() { return MessageAuthor{.id = -1, .name = QStringLiteral("Unknown")}; }

    friend bool operator==(const MessageAuthor& a, const MessageAuthor& b) { return a.id == b.id; }
};

inline size_t qHash(const MessageAuthor& author, size_t seed = 0)
{
    return ::qHash(author.id, seed);
}

} // namespace velmora
