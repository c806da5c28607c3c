/*
 * Builds the parts that the account routes share and carries out the steps that need several of
 * them at once. Creating an account joins the directory's records with a credential under one uid;
 * sending a code joins the account's language, a newly issued code and the outbox. The parts work
 * on one database and one clock, both taken from the server context.
 */
#include "accounts/accounts.h"

#include "accounts/account_schema.h"
#include "crypto/password_hash.h"
#include "http/params.h"
#include "records/record_store.h"
#include "rpc_error.h"
#include "server_context.h"
#include "storage/sqlite_database.h"

#include <QDir>

namespace velmora::standin {
namespace {

SqliteDatabase& withAccountTables(SqliteDatabase& database)
{
    createAccountTables(database);
    return database;
}

// Any language starting with "fr", such as "fr_FR" or "fr_CA", gets the French text and all others
// the English one. The 10 minutes are written out here, so they must change together with
// account_limits::kCodeLifetime.
SentMail codeMail(const std::string& to, const std::string& lang, CodePurpose purpose, const std::string& code)
{
    const bool french = lang.starts_with("fr");
    const bool reset = purpose == CodePurpose::ResetPassword;
    SentMail mail;
    mail.to = to;
    mail.code = code;
    if (french) {
        mail.subject = reset ? "Réinitialisation de votre mot de passe Velmora" : "Vérifiez votre adresse e-mail Velmora";
        mail.body = "Votre code à 6 chiffres : " + code + "\nIl expire dans 10 minutes.";
    } else {
        mail.subject = reset ? "Reset your Velmora password" : "Verify your Velmora email address";
        mail.body = "Your 6-digit code: " + code + "\nIt expires in 10 minutes.";
    }
    return mail;
}

} // namespace

// Members are built in the order the class declares them, not the order listed here. credentials
// must stay first, because its initializer creates the tables, and issuer must stay after the
// credentials, sessions and directory it is handed.
Accounts::Accounts(ServerContext& context, RecordStore& records, const SigningKey& key)
    : credentials(withAccountTables(context.database)),
      sessions(context.database, context.clock),
      codes(context.database, context.clock),
      resets(context.database, context.clock),
      throttle(context.database, context.clock),
      outbox(QDir(context.options.dataDir).filePath(QStringLiteral("outbox"))),
      oauth(context.database, context.clock, context.options.oauthClientId),
      directory(records),
      issuer(key, context.clock, context.options.sessionLifetimeSeconds, credentials, sessions, directory),
      context_(context),
      records_(records)
{
}

AccountIds Accounts::create(const NewAccount& account)
{
    const std::string login = normalizedLogin(account.login);
    // Hashed before the transaction opens, so the cost of hashing does not prolong it.
    const std::optional<std::string> hash = account.password ? std::optional(hashPassword(*account.password))
                                                             : std::nullopt;
    AccountIds ids;
    records_.transaction([&] {
        ids = directory.create(login, account.name);
        // The credential needs the uid the directory has just given out, so the records come
        // first.
        credentials.add(Credential{ids.uid, login, hash, account.verified, account.oauthUid});
    });
    return ids;
}

void Accounts::sendCode(const Credential& credential, CodePurpose purpose)
{
    // An account whose user record is gone throws here, before a code is issued.
    const Json user = directory.user(credential.uid);
    const std::string lang = member(user, "lang").is_string() ? member(user, "lang").get<std::string>() : "en_US";
    outbox.send(codeMail(credential.login, lang, purpose, codes.issue(credential.login, purpose)));
}

std::string Accounts::hashPassword(const std::string& password) const
{
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    return standin::hashPassword(password, context_.options.passwordHashCost);
}

void Accounts::checkDatabase(const Json& params) const
{
    if (params::optionalText(params, "db") != context_.options.dbName) {
        throw rpc_errors::accessDenied("unknown database");
    }
}

} // namespace velmora::standin
