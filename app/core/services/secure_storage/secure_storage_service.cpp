#include "core/services/secure_storage/secure_storage_service.h"

#include "core/error/exceptions.h"
#include "core/utils/json_reading.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <exception>
#include <type_traits>

namespace velmora {

Q_LOGGING_CATEGORY(lcSecureStorage, "velmora.securestorage")

namespace {

constexpr int kAttempts = 3;
constexpr std::chrono::milliseconds kFirstPause{100};

// Runs a store operation; a transient failure is tried again after 100 ms and then 200 ms, so an
// operation is tried at most three times. Any other failure reaches the caller at once.
template <class Operation>
std::invoke_result_t<Operation> withRetry(Operation operation)
{
    auto pause = kFirstPause;
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            co_return co_await operation();
        } catch (const SecureStoreError& error) {
            if (error.kind != SecureStoreError::Kind::Transient) {
                throw;
            }
            if (attempt == kAttempts) {
                qCWarning(lcSecureStorage).noquote()
                    << "[SecureStorageService] Storage operation failed after" << kAttempts
                    << "attempts:" << error.what();
                throw;
            }
            failure = std::current_exception();
        }
        // A precise timer: a coarse one may end the pause up to 5 % early.
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        timer.start(pause);
        co_await qCoro(timer).waitForTimeout();
        pause *= 2;
    }
}

// Applies a write or a removal to the store. A failure is announced while the service lives (this
// run goes on with the value held in memory) and still reaches the caller.
template <class Operation>
QCoro::Task<void> applyOrAnnounce(QPointer<SecureStorageService> self, QString key, Operation operation)
{
    std::exception_ptr failure;
    try {
        co_await withRetry(operation);
    } catch (const SecureStoreError&) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self) {
            emit self->storageFailed(failureFrom(failure), key);
        }
        std::rethrow_exception(failure);
    }
}

} // namespace

SecureStorageService::SecureStorageService(std::shared_ptr<SecureStore> store, QObject* parent)
    : QObject(parent), store_(std::move(store))
{
}

QCoro::Task<std::optional<Secret>> SecureStorageService::read(QString key)
{
    if (const auto it = known_.constFind(key); it != known_.cend()) {
        co_return *it;
    }
    auto store = store_;
    QPointer<SecureStorageService> self(this);
    // The operation is a named local: g++ 12 mishandles a lambda made inside a co_await expression.
    const auto operation = [store, key] { return store->read(key); };
    auto value = co_await withRetry(operation);
    if (self) {
        self->known_.insert(key, value);
    }
    co_return value;
}

QCoro::Task<void> SecureStorageService::write(QString key, Secret value)
{
    known_.insert(key, value);
    auto store = store_;
    QPointer<SecureStorageService> self(this);
    const auto operation = [store, key, value] { return store->write(key, value); };
    co_await applyOrAnnounce(self, key, operation);
}

QCoro::Task<void> SecureStorageService::remove(QString key)
{
    known_.insert(key, std::nullopt);
    auto store = store_;
    QPointer<SecureStorageService> self(this);
    const auto operation = [store, key] { return store->remove(key); };
    co_await applyOrAnnounce(self, key, operation);
}

QCoro::Task<std::optional<Secret>> SecureStorageService::getToken()
{
    return read(kTokenKey);
}

QCoro::Task<void> SecureStorageService::saveToken(Secret token)
{
    return write(kTokenKey, std::move(token));
}

QCoro::Task<void> SecureStorageService::deleteToken()
{
    return remove(kTokenKey);
}

QCoro::Task<std::optional<Secret>> SecureStorageService::getSession()
{
    return read(kSessionKey);
}

QCoro::Task<std::optional<Json>> SecureStorageService::getJsonSession()
{
    const auto text = co_await getSession();
    if (!text) {
        co_return std::nullopt;
    }
    auto session = json::parse(text->reveal().toStdString());
    if (!session || !session->is_object()) {
        qCWarning(lcSecureStorage) << "[SecureStorageService] The stored session is not a JSON map; it is ignored.";
        co_return std::nullopt;
    }
    co_return std::move(*session);
}

QCoro::Task<void> SecureStorageService::saveSession(Json session)
{
    return write(kSessionKey, Secret(QString::fromStdString(session.dump())));
}

QCoro::Task<void> SecureStorageService::updateSession(Json changes)
{
    QPointer<SecureStorageService> self(this);
    auto session = co_await getJsonSession();
    // Gone meanwhile: its run is over, and so is the change.
    if (!session || !self) {
        co_return;
    }
    for (const auto& [key, value] : changes.items()) {
        (*session)[key] = value;
    }
    co_await self->saveSession(std::move(*session));
}

QCoro::Task<void> SecureStorageService::deleteSession()
{
    return remove(kSessionKey);
}

QCoro::Task<std::optional<qint64>> SecureStorageService::getLastMessageId()
{
    const auto text = co_await read(kLastMessageIdKey);
    if (!text) {
        co_return std::nullopt;
    }
    bool ok = false;
    const qint64 id = text->reveal().toLongLong(&ok);
    co_return ok ? std::optional<qint64>(id) : std::nullopt;
}

QCoro::Task<void> SecureStorageService::saveLastMessageId(qint64 id)
{
    return write(kLastMessageIdKey, Secret(QString::number(id)));
}

} // namespace velmora
