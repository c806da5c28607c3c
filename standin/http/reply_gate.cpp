/*
 * Queues callbacks while the gate is closed, then runs them in arrival order when it opens.
 */
#include "http/reply_gate.h"

namespace velmora::standin {

void ReplyGate::whenOpen(QObject* context, std::function<void()> send)
{
    if (open_) {
        send();
        return;
    }
    waiting_.emplace_back(context, std::move(send));
}

void ReplyGate::open()
{
    open_ = true;
    // The list is taken out first, so a callback that calls whenOpen or open again cannot disturb
    // the loop.
    auto waiting = std::exchange(waiting_, {});
    for (auto& [context, send] : waiting) {
        if (context) {
            send();
        }
    }
}

} // namespace velmora::standin
