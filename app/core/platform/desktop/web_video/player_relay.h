#pragma once

#include <QObject>

namespace velmora {

// The one object the wrapper page's script reaches: the player's events, nothing else.
class PlayerRelay final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The embedded player's state codes: 0 is "ended".
    Q_INVOKABLE void stateChanged(int state)
    {
        if (state == 0) {
            emit ended();
        }
    }

signals:
    void ended();
};

} // namespace velmora
