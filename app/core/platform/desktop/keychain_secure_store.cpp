/*
 * Reads, writes and removes secrets by running one keychain job per operation. Each method makes a
 * job with makeJob(), suspends in run() until it finishes, then reads the result from the job.
 * Failures are thrown as SecureStoreError, with kindOf() deciding whether a retry makes sense.
 */
#include "core/platform/desktop/keychain_secure_store.h"

#include <QCoro/QCoroSignal>

#include <memory>

namespace velmora {

namespace {

// The awaiting coroutine may resume from inside the job's `finished` signal. Deleting the job
// directly there would destroy an object that is still emitting.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

template <class JobType>
std::unique_ptr<JobType, DeleteLater> makeJob(const QString& service, const QString& key)
{
    std::unique_ptr<JobType, DeleteLater> job(new JobType(service));
    // The error and text are read after `finished`, and the unique_ptr already owns the job, so it
    // must not delete itself.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Starts the job and waits for its end. The job starts on the next event-loop turn, so the wait is in
// place before it can finish.
QCoro::Task<void> run(QKeychain::Job& job)
{
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

SecureStoreError errorOf(const QKeychain::Job& job)
{
    return SecureStoreError(KeychainSecureStore::kindOf(job.error()), job.errorString());
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : service_(std::move(service)) {}

SecureStoreError::Kind KeychainSecureStore::kindOf(QKeychain::Error error)
{
    // NoError is listed just to complete the switch: errorOf() is called only after a failure. A
    // value outside these cases also ends as Permanent.
    switch (error) {
    case QKeychain::AccessDenied:
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
        return SecureStoreError::Kind::Transient;
    case QKeychain::NoError:
    case QKeychain::EntryNotFound:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        break;
    }
    return SecureStoreError::Kind::Permanent;
}

QCoro::Task<std::optional<Secret>> KeychainSecureStore::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(service_, key);
    co_await run(*job);
    // A missing entry is a normal answer, not an error, so callers can tell "nothing stored" from
    // a keyring that failed.
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        throw errorOf(*job);
    }
    co_return Secret(job->textData());
}

QCoro::Task<void> KeychainSecureStore::write(QString key, Secret value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(service_, key);
    job->setTextData(value.reveal());
    co_await run(*job);
    if (job->error() != QKeychain::NoError) {
        throw errorOf(*job);
    }
}

QCoro::Task<void> KeychainSecureStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(service_, key);
    co_await run(*job);
    // Removing an entry that does not exist succeeds, so a removal can be repeated without harm.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        throw errorOf(*job);
    }
}

} // namespace velmora
