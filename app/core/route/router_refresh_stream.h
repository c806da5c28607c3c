#pragma once

#include <QObject>

namespace velmora {

class StateNotifier;

// Tells the router to run its guard again: once for every state the holder emits, after the step
// that emitted it has finished (so a flow that pushes the user and then leaves its loading state in
// one step is seen whole). Nothing when it is made; nothing after it is gone.
class RouterRefreshStream : public QObject {
    Q_OBJECT
public:
    RouterRefreshStream(const StateNotifier& states, QObject* parent = nullptr);

signals:
    void notified();
};

} // namespace velmora
