#pragma once

#include "core/error/failure.h"
#include "core/platform/secure_store.h"
#include "core/utils/json.h"
#include "core/utils/secret.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcSecureStorage)

// The signed session and the last announced message, kept in the operating system's secure store.
//
// Every value written or removed this run is also held in memory, so the run keeps working when the
// operating system's store fails (no keyring, a locked one): the failing operation still throws to
// its caller and `storageFailed` tells the user that the value holds for this run only.
// A store operation that fails for a transient reason is tried again after 100 ms and then 200 ms.
class SecureStorageService : public QObject {
    Q_OBJECT
public:
    static constexpr auto kTokenKey = "auth_token";
    static constexpr auto kSessionKey = "session";
    static constexpr auto kLastMessageIdKey = "last_message_id";

    explicit SecureStorageService(std::shared_ptr<SecureStore> store, QObject* parent = nullptr);

    QCoro::Task<std::optional<Secret>> getToken();
    QCoro::Task<void> saveToken(Secret token);
    QCoro::Task<void> deleteToken();

    QCoro::Task<std::optional<Secret>> getSession();
    // The stored session decoded to a map; nothing when none is stored or the stored text is not one.
    QCoro::Task<std::optional<Json>> getJsonSession();
    QCoro::Task<void> saveSession(Json session);
    // Sets each member of `changes` over the stored session; does nothing when no session is stored.
    QCoro::Task<void> updateSession(Json changes);
    QCoro::Task<void> deleteSession();

    // Nothing when absent or not a decimal number.
    QCoro::Task<std::optional<qint64>> getLastMessageId();
    QCoro::Task<void> saveLastMessageId(qint64 id);

signals:
    // The operating system's store could not keep a change after the retries; it holds for this run only.
    // The failure is of kind storage; its message (the store's own words) is for the log. `key` names
    // the entry ("auth_token", "session" or "last_message_id").
    void storageFailed(const velmora::Failure& failure, const QString& key);

private:
    QCoro::Task<std::optional<Secret>> read(QString key);
    QCoro::Task<void> write(QString key, Secret value);
    QCoro::Task<void> remove(QString key);

    std::shared_ptr<SecureStore> store_;
    // This run's view of the entries it has read, written or removed (nothing = known to be absent).
    QHash<QString, std::optional<Secret>> known_;
};

} // namespace velmora
