/*
 * Gives coroutines access to a BoxDatabase through a worker pool of one thread per box. Each
 * operation packs its arguments into a closure and hands it to onWorker together with the result
 * type it expects. clear and deleteAndRecreate raise the generation count before they queue their
 * work, and write compares that count with the one in its batch to drop data gathered before the
 * box was emptied.
 */
#include "core/data/box.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace velmora {

QCoro::Task<Result<std::shared_ptr<Box>>> Box::open(QString name, QString path, int formatVersion)
{
    // Opening checks the whole file, so it runs off the UI thread too.
    auto future = QtConcurrent::run([name, path, formatVersion] {
        // QFuture::result returns a copy, and the unique_ptr inside this Result cannot be copied;
        // the shared pointer round it can.
        return std::make_shared<Result<std::unique_ptr<BoxDatabase>>>(BoxDatabase::open(name, path, formatVersion));
    });
    const auto opened = co_await future;
    if (!*opened) {
        co_return std::unexpected(opened->error());
    }
    // The two stars unwrap the shared pointer and then the Result; ownership of the database
    // passes from the unique pointer to a shared one.
    co_return std::shared_ptr<Box>(new Box(std::move(name), std::shared_ptr<BoxDatabase>(std::move(**opened))));
}

Box::Box(QString name, std::shared_ptr<BoxDatabase> database)
    : name_(std::move(name)),
      database_(std::move(database)),
      pool_(std::make_unique<QThreadPool>())
{
    // One worker: calls reach the file in the order they were made.
    pool_->setMaxThreadCount(1);
}

QCoro::Task<Result<std::optional<Json>>> Box::get(QString key)
{
    // The closure owns the key, because it may run after this function has returned and its
    // parameter is gone.
    return onWorker<Result<std::optional<Json>>>([key = std::move(key)](BoxDatabase& db) { return db.get(key); });
}

QCoro::Task<Result<BoxValues>> Box::getMany(std::vector<QString> keys)
{
    return onWorker<Result<BoxValues>>([keys = std::move(keys)](BoxDatabase& db) { return db.getMany(keys); });
}

QCoro::Task<Result<void>> Box::update(QString key, std::function<std::optional<Json>(std::optional<Json>)> change)
{
    // change runs within the database call on the worker, so it must not touch widgets or
    // unguarded state of the calling thread. The same holds for the functions given to transact
    // and read.
    return onWorker<Result<void>>(
        [key = std::move(key), change = std::move(change)](BoxDatabase& db) { return db.update(key, change); });
}

QCoro::Task<Result<void>> Box::transact(std::function<BoxBatch(const BoxReader&)> change)
{
    return onWorker<Result<void>>([change = std::move(change)](BoxDatabase& db) { return db.transact(change); });
}

QCoro::Task<Result<void>> Box::read(std::function<void(const BoxReader&)> reading)
{
    return onWorker<Result<void>>([reading = std::move(reading)](BoxDatabase& db) { return db.read(reading); });
}

QCoro::Task<Result<void>> Box::set(QString key, Json value)
{
    return onWorker<Result<void>>(
        [key = std::move(key), value = std::move(value)](BoxDatabase& db) { return db.put(key, value); });
}

QCoro::Task<Result<void>> Box::remove(QString key)
{
    return onWorker<Result<void>>([key = std::move(key)](BoxDatabase& db) { return db.remove(key); });
}

QCoro::Task<Result<void>> Box::clear()
{
    // Raised at once in the calling thread, before the clear is queued, so a write still waiting
    // in the queue with the older count is dropped as well.
    ++*generation_;
    return onWorker<Result<void>>([](BoxDatabase& db) { return db.clear(); });
}

QCoro::Task<Result<void>> Box::write(BoxBatch batch)
{
    // The closure holds the pointer to the count and not its present value, so the comparison on
    // the worker sees a clear made after this call.
    return onWorker<Result<void>>([batch = std::move(batch), generation = generation_, name = name_](BoxDatabase& db) {
        // A batch without a count is written in any case. One that noted 3 is dropped once a clear
        // has made the count 4.
        if (batch.generation() && *batch.generation() != generation->load()) {
            qCInfo(lcBoxStore).noquote() << "[BoxStore] A write to" << name
                                         << "made before the box was cleared is dropped";
            // A dropped write is reported as success, so the caller cannot tell it from a stored
            // one.
            return Result<void>();
        }
        return db.write(batch);
    });
}

QCoro::Task<Result<void>> Box::deleteAndRecreate()
{
    // Recreating the file discards its contents as clear does, so older batches must be turned
    // away here too.
    ++*generation_;
    return onWorker<Result<void>>([](BoxDatabase& db) { return db.deleteAndRecreate(); });
}

} // namespace velmora
