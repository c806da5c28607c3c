/*
 * Stores and looks up sign-in credentials, one row per account, by login, uid or OAuth subject.
 * Logins are normalized on the way in and on lookup, so both sides compare in the same form.
 */
#include "accounts/credential_store.h"

#include "storage/sqlite_database.h"

#include <QString>

namespace velmora::standin {

std::string normalizedLogin(std::string_view login)
{
    return QString::fromUtf8(login.data(), qsizetype(login.size())).trimmed().toLower().toStdString();
}

void CredentialStore::add(const Credential& credential)
{
    database_.run("INSERT INTO auth_credentials (uid, login, password_hash, verified, oauth_uid) VALUES (?, ?, ?, ?, ?)",
                  credential.uid, normalizedLogin(credential.login), credential.passwordHash, credential.verified,
                  credential.oauthUid);
}

// The condition is pasted into the SQL, so it must be a constant with one placeholder; the value
// itself is bound. Reading one row is enough because each column searched is unique.
template <class Value>
std::optional<Credential> CredentialStore::one(std::string_view where, const Value& value) const
{
    auto row = database_.query(
        "SELECT uid, login, password_hash, verified, oauth_uid FROM auth_credentials WHERE " + std::string(where),
        value);
    if (!row.step()) {
        return std::nullopt;
    }
    // The column numbers follow the SELECT list, which follows the field order of Credential.
    return Credential{row.integer(0), row.text(1), row.optionalText(2), row.integer(3) != 0, row.optionalText(4)};
}

std::optional<Credential> CredentialStore::byLogin(std::string_view login) const
{
    return one("login = ?", normalizedLogin(login));
}

std::optional<Credential> CredentialStore::byUid(std::int64_t uid) const
{
    return one("uid = ?", uid);
}

std::optional<Credential> CredentialStore::byOauthUid(std::string_view oauthUid) const
{
    return one("oauth_uid = ?", oauthUid);
}

// An unknown uid matches no row and changes nothing.
void CredentialStore::setPasswordHash(std::int64_t uid, const std::string& hash)
{
    database_.run("UPDATE auth_credentials SET password_hash = ? WHERE uid = ?", hash, uid);
}

void CredentialStore::markVerified(std::int64_t uid)
{
    database_.run("UPDATE auth_credentials SET verified = 1 WHERE uid = ?", uid);
}

} // namespace velmora::standin
