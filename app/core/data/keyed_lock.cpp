#include "core/data/keyed_lock.h"

#include <QTimer>

namespace velmora {

bool KeyedLock::Acquire::await_ready()
{
    return held_->try_emplace(key_).second;
}

void KeyedLock::Acquire::await_suspend(std::coroutine_handle<> waiter)
{
    (*held_)[key_].push_back(waiter);
}

KeyedLock::Guard::~Guard()
{
    if (!held_) {
        return; // moved from
    }
    const auto it = held_->find(key_);
    if (it->second.empty()) {
        held_->erase(it);
        return;
    }
    // The key passes straight to the next waiter, so no newcomer can slip in between.
    const auto next = it->second.front();
    it->second.pop_front();
    QTimer::singleShot(0, [next] { next.resume(); });
}

} // namespace velmora
