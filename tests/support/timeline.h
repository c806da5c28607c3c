#pragma once

// What a state holder and the holders it drives emit, in one line, in the order emitted: the holder's
// own states are kept, the others' show by name only.

#include "state_recorder.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

namespace velmora::test {

template <class State>
class Timeline {
public:
    template <class... Others>
    explicit Timeline(StateHolder<State>& holder, Others&... others)
    {
        holder.listen(&context_, [this](const std::shared_ptr<const State>& state) {
            names.append(stateNameOf(*state));
            states.push_back(state);
        });
        (others.listen(&context_, [this](const auto& state) { names.append(stateNameOf(*state)); }), ...);
    }

    // The holder's latest state that is an S; null when none was.
    template <class S>
    const S* last() const
    {
        for (auto it = states.rbegin(); it != states.rend(); ++it) {
            if (const auto* state = dynamic_cast<const S*>(it->get())) {
                return state;
            }
        }
        return nullptr;
    }

    // The holder's states that are an S, in order.
    template <class S>
    std::vector<const S*> all() const
    {
        std::vector<const S*> found;
        for (const auto& state : states) {
            if (const auto* s = dynamic_cast<const S*>(state.get())) {
                found.push_back(s);
            }
        }
        return found;
    }

    QStringList names;
    std::vector<std::shared_ptr<const State>> states;

private:
    QObject context_;
};

} // namespace velmora::test
