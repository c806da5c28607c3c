#pragma once

#include "core/common/cubits/app_socket_cubit.h"

#include "state_recorder.h"

#include <QElapsedTimer>

#include <chrono>
#include <vector>

namespace velmora::test {

// The bus holder's states by their short names ("Connected"), with the time each came and the
// notification lists of its NewMessage states.
class SocketStates : public StateRecorder<AppSocketState> {
public:
    explicit SocketStates(AppSocketCubit& cubit) : StateRecorder(cubit)
    {
        clock_.start();
        cubit.listen(&context_, [this](const auto&) { times.push_back(std::chrono::milliseconds(clock_.elapsed())); });
    }

    QStringList kinds() const
    {
        QStringList kinds = names();
        for (QString& kind : kinds) {
            kind.remove(0, QStringLiteral("AppSocket").size());
        }
        return kinds;
    }

    int count(const QString& kind) const { return int(kinds().count(kind)); }

    // Waits until `kind` has come `times` times in all.
    bool waitFor(const QString& kind, int times = 1)
    {
        return waitUntil([&] { return count(kind) >= times; });
    }

    std::vector<Json> frames() const
    {
        std::vector<Json> frames;
        for (const auto& state : states) {
            if (const auto* message = dynamic_cast<const AppSocketNewMessage*>(state.get())) {
                frames.push_back(message->notifications);
            }
        }
        return frames;
    }

    void clear()
    {
        states.clear();
        times.clear();
    }

    // When each state came, since the recorder was made.
    std::vector<std::chrono::milliseconds> times;

private:
    QElapsedTimer clock_;
    QObject context_;
};

} // namespace velmora::test
