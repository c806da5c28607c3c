#pragma once

// Lets a test decide when a waiting coroutine goes on (a handler, a server answer): it awaits
// `qCoro(&gate, &Gate::opened)`. The signal resumes the waiting coroutines through the event loop, so
// open() runs the loop once.

#include <QCoreApplication>
#include <QObject>

namespace velmora::test {

class Gate : public QObject {
    Q_OBJECT
public:
    void open()
    {
        emit opened();
        QCoreApplication::processEvents();
    }

signals:
    void opened();
};

} // namespace velmora::test
