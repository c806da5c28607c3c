#include "core/data/box.h"

namespace velmora {

QCoro::Task<Result<std::shared_ptr<Box>>> Box::open(QString name, QString path)
{
    // Opening checks the whole file, so it runs off the UI thread too.
    auto future = QtConcurrent::run([name, path] { return std::make_shared<Result<std::unique_ptr<BoxDatabase>>>(
                                                        BoxDatabase::open(name, path)); });
    const auto opened = co_await future;
    if (!*opened) {
        co_return std::unexpected(opened->error());
    }
    co_return std::shared_ptr<Box>(new Box(std::move(name), std::shared_ptr<BoxDatabase>(std::move(**opened))));
}

Box::Box(QString name, std::shared_ptr<BoxDatabase> database)
    : name_(std::move(name)), database_(std::move(database)), pool_(std::make_unique<QThreadPool>())
{
    // One worker: calls reach the file in the order they were made.
    pool_->setMaxThreadCount(1);
}

QCoro::Task<Result<std::optional<Json>>> Box::get(QString key)
{
    return onWorker<Result<std::optional<Json>>>([key = std::move(key)](BoxDatabase& db) { return db.get(key); });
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
    return onWorker<Result<void>>([](BoxDatabase& db) { return db.clear(); });
}

QCoro::Task<Result<void>> Box::write(BoxBatch batch)
{
    return onWorker<Result<void>>([batch = std::move(batch)](BoxDatabase& db) { return db.write(batch); });
}

QCoro::Task<Result<void>> Box::deleteAndRecreate()
{
    return onWorker<Result<void>>([](BoxDatabase& db) { return db.deleteAndRecreate(); });
}

} // namespace velmora
