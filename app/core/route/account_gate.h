#pragma once

#include <functional>

class QObject;

namespace velmora {

// What the route guard needs of the account state machine: whether it is busy (its loading state,
// during which the guard leaves every location alone) and the start of the restore of the stored
// session (its "is the user signed in" event). The account feature registers its implementation in
// the service locator; the router adds the restore once, when it is made.
class AccountGate {
public:
    virtual ~AccountGate() = default;

    virtual bool isLoading() const = 0;
    // Adds the "is the user signed in" event; returns at once.
    virtual void checkSignedIn() = 0;
    // Calls `then` once the restore has ended, signed in or not (at once when it has); never after
    // `context` is gone.
    virtual void whenRestored(QObject* context, std::function<void()> then) = 0;
};

} // namespace velmora
