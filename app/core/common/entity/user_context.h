#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The context sent with every server request.
struct UserContext {
    QString lang = QStringLiteral("en_US");
    std::optional<QString> tz; // time zone name
    qint64 uid = 0;

    friend bool operator==(const UserContext&, const UserContext&) = default;
};

} // namespace velmora
