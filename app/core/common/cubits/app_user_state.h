#pragma once

#include "core/common/entity/user.h"
#include "core/state/state_holder.h"

namespace velmora {

class AppUserState : public StateBase {};

// No user known yet, or the user was set to none.
class AppUserInitial final : public AppUserState {};

// A user is signed in; the user's partner identifies the user's own messages and records.
class AppUserSignedIn final : public AppUserState {
public:
    explicit AppUserSignedIn(User user) : user(std::move(user)) {}

    const User user;
};

class AppUserSignedOut final : public AppUserState {};

} // namespace velmora
