#pragma once

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>

namespace velmora {

// Something that happens once (an attempt that ends), awaited by any number of coroutines.
// Whoever awaits holds the completion (a shared_ptr) until wait() returns.
class Completion : public QObject {
    Q_OBJECT
public:
    bool isDone() const { return done_; }

    // Releases every waiter; later calls do nothing.
    void complete()
    {
        if (!done_) {
            done_ = true;
            emit completed();
        }
    }

    // Returns once complete() has been called; at once when it already has.
    QCoro::Task<> wait()
    {
        if (!done_) {
            co_await qCoro(this, &Completion::completed);
        }
    }

signals:
    void completed();

private:
    bool done_ = false;
};

} // namespace velmora
