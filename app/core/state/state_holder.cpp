#include "core/state/state_holder.h"

#include <QPointer>

namespace velmora {

namespace {

// Ends a delivery even when a listener throws, unless the holder went away meanwhile.
class Delivering {
public:
    Delivering(QObject* holder, bool& flag) : holder_(holder), flag_(flag) { flag_ = true; }
    ~Delivering()
    {
        if (holder_) {
            flag_ = false;
        }
    }
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

    bool holderAlive() const { return !holder_.isNull(); }

private:
    QPointer<QObject> holder_;
    bool& flag_;
};

} // namespace

void StateNotifier::notify(AnyStatePtr state)
{
    pending_.push_back(std::move(state));
    if (!delivering_) {
        deliverPending();
    }
}

void StateNotifier::tellNow(const std::function<void(const AnyStatePtr&)>& tell)
{
    if (delivering_) {
        tell(told_);
        return;
    }
    {
        const Delivering delivering(this, delivering_);
        const AnyStatePtr told = told_;
        tell(told);
        if (!delivering.holderAlive()) {
            return;
        }
    }
    deliverPending();
}

void StateNotifier::deliverPending()
{
    const Delivering delivering(this, delivering_);
    while (!pending_.empty()) {
        told_ = std::move(pending_.front());
        pending_.pop_front();
        // A copy: a listener may delete the holder, and the state with it.
        const AnyStatePtr state = told_;
        emit stateChanged(state);
        if (!delivering.holderAlive()) {
            return;
        }
    }
}

} // namespace velmora
