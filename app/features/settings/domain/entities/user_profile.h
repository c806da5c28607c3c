#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora {

// The profile as the settings read it from the server, for the edit-profile form.
struct UserProfile {
    qint64 id = 0;
    QString name;
    QString preferredName;
    // The account's login, which is its e-mail address.
    QString login;
    QString phone;
    // The picture's bytes; none when the account has no picture.
    std::optional<QByteArray> avatar;

    // The same profile without its picture: the edit-profile form drops the picture this way.
    UserProfile copyWith() const
    {
        UserProfile copy = *this;
        copy.avatar.reset();
        return copy;
    }
};

} // namespace velmora
