#pragma once

#include "core/data/box_batch.h"
#include "core/data/box_database.h"
#include "core/data/keyed_lock.h"
#include "core/error/exceptions.h"
#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

// A named key-value store on disk holding JSON values: one per cached feature.
// Every call runs on the box's own worker thread, one after another in call order, so the UI thread
// never waits for the disk or for turning large values into text; the caller awaits the result.
// A Box that goes away first lets its running calls finish.
class Box {
public:
    // Opens (or creates) the box file; a file that cannot be read as a box is replaced by an empty one,
    // and one whose values are of another format version is emptied.
    static QCoro::Task<Result<std::shared_ptr<Box>>> open(QString name, QString path, int formatVersion = 1);

    const QString& name() const { return name_; }

    // Counts the clears (clear, deleteAndRecreate), from the moment each is asked for: a batch made
    // for this generation (BoxBatch::onlyAtGeneration) is dropped when a clear came in between.
    quint64 generation() const { return generation_->load(); }

    // The value under the key, or none.
    QCoro::Task<Result<std::optional<Json>>> get(QString key);
    // The values under the keys, read together in one visit to the worker; a key that holds nothing is
    // not in the map. A value that cannot be read is damage, as for get().
    QCoro::Task<Result<BoxValues>> getMany(std::vector<QString> keys);
    // Read-modify-write of one key as one transaction on the worker: `change` (run on the worker, so
    // it must not touch the UI's objects) gets the current value (none when absent) and returns the
    // new one (none removes the key). For merging updates into a cached list.
    QCoro::Task<Result<void>> update(QString key, std::function<std::optional<Json>(std::optional<Json>)> change);
    // Several keys read and written as one transaction on the worker: `change` (run on the worker) reads
    // what it needs and returns the writes. For a record kept under several keys.
    QCoro::Task<Result<void>> transact(std::function<BoxBatch(const BoxReader&)> change);
    // Several keys read from one state of the box, on the worker: `reading` (run there) keeps what it makes
    // of them in its own captures, which the caller reads once this is done.
    QCoro::Task<Result<void>> read(std::function<void(const BoxReader&)> reading);
    QCoro::Task<Result<void>> set(QString key, Json value);
    QCoro::Task<Result<void>> remove(QString key);
    QCoro::Task<Result<void>> clear();
    // All of the batch in one transaction, or nothing of it.
    QCoro::Task<Result<void>> write(BoxBatch batch);
    // Deletes the file and starts an empty box in its place; for a box that cannot even be cleared.
    QCoro::Task<Result<void>> deleteAndRecreate();

    // The visits to any box's worker whose caller has not resumed yet. Whatever ends the event loop's
    // work (a test's end) waits until none is left: a caller never resumed is never freed.
    static int visitsUnderWay() { return visitsUnderWay_.load(); }

    // One caller at a time per section: a read-then-write over related keys (a cached list and the keys
    // that describe it) waits for the previous one of the same section to finish.
    KeyedLock::Acquire exclusive(QString section) { return sections_.acquire(std::move(section)); }

private:
    Box(QString name, std::shared_ptr<BoxDatabase> database);

    // One visit to the worker: the job runs there and the caller resumes from its own thread's event
    // loop, with the result moved to it. One runnable out and one posted call back, no future and no
    // watcher: a visit costs little more than the two thread switches.
    template <class R>
    class WorkerVisit {
    public:
        WorkerVisit(QThreadPool& pool, std::shared_ptr<QObject> resumer, std::function<R()> job)
            : pool_(pool), resumer_(std::move(resumer)), job_(std::move(job))
        {
        }

        bool await_ready() const noexcept { return false; }

        void await_suspend(std::coroutine_handle<> caller)
        {
            // This awaiter, and the resumer it holds, live in the caller's frame until the caller
            // resumes, after the job is done. The job's own state ends on the worker.
            ++visitsUnderWay_;
            pool_.start([this, caller, job = std::move(job_), resumer = resumer_.get()] {
                result_.emplace(job());
                QMetaObject::invokeMethod(
                    resumer,
                    [caller] {
                        --visitsUnderWay_;
                        caller.resume();
                    },
                    Qt::QueuedConnection);
            });
        }

        R await_resume() { return std::move(*result_); }

    private:
        QThreadPool& pool_;
        std::shared_ptr<QObject> resumer_;
        std::function<R()> job_;
        std::optional<R> result_;
    };

    template <class R>
    QCoro::Task<R> onWorker(std::function<R(BoxDatabase&)> job)
    {
        WorkerVisit<R> visit(*pool_, resumer_, [database = database_, job = std::move(job)]() -> R {
            try {
                return job(*database);
            } catch (...) {
                return fail(FailureKind::Cache, errorText(std::current_exception()));
            }
        });
        co_return co_await visit;
    }

    static inline std::atomic<int> visitsUnderWay_{0};

    QString name_;
    std::shared_ptr<BoxDatabase> database_;
    // Shared with the worker's jobs, which compare a batch's generation with it.
    std::shared_ptr<std::atomic<quint64>> generation_ = std::make_shared<std::atomic<quint64>>(0);
    KeyedLock sections_;
    // Lives in the thread that made the box, where its callers resume; a visit still under way when
    // the box goes keeps it until its caller has resumed.
    std::shared_ptr<QObject> resumer_ = std::make_shared<QObject>();
    // Declared last: destroyed first, it waits for the running call before the rest goes.
    std::unique_ptr<QThreadPool> pool_;
};

} // namespace velmora
