#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

namespace velmora::standin {

// Holds back the bodies of the answers handed to it until it is opened: for tests of answers that
// arrive late, after a newer one or after the person has signed out. The headers go out at once, so
// the client's request stays under way until then.
class ReplyGate {
public:
    // Runs `send` now when the gate is open, else when it opens (unless `context` is gone by then).
    void whenOpen(QObject* context, std::function<void()> send);
    // Lets every held answer go, and every later one through at once.
    void open();

    bool isOpen() const { return open_; }
    // How many answers wait.
    int waiting() const { return int(waiting_.size()); }

private:
    bool open_ = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

} // namespace velmora::standin
