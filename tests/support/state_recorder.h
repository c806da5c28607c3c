#pragma once

#include "core/state/state_holder.h"

#include "async.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace velmora::test {

// The class name of a state, without its namespace ("AppUserSignedIn"), for readable comparisons.
inline QString stateNameOf(const StateBase& state)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(state).name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 ? demangled : typeid(state).name());
    std::free(demangled);
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// Every state a holder emits, in order, with its class name for readable comparisons.
template <class State>
class StateRecorder {
public:
    explicit StateRecorder(StateHolder<State>& holder)
    {
        holder.listen(&context_, [this](const auto& state) { states.push_back(state); });
    }

    // The class names of the emitted states ("AppUserSignedIn").
    QStringList names() const
    {
        QStringList names;
        for (const auto& state : states) {
            names.append(stateNameOf(*state));
        }
        return names;
    }

    template <class S>
    int count() const
    {
        return int(std::count_if(states.cbegin(), states.cend(),
                                 [](const auto& state) { return dynamic_cast<const S*>(state.get()) != nullptr; }));
    }

    template <class S>
    const S* at(std::size_t index) const
    {
        return index < states.size() ? dynamic_cast<const S*>(states[index].get()) : nullptr;
    }

    bool waitFor(std::size_t count) { return waitUntil([&] { return states.size() >= count; }); }

    std::vector<std::shared_ptr<const State>> states;

private:
    QObject context_;
};

} // namespace velmora::test
