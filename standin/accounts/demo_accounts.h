#pragma once

#include <string>

namespace velmora::standin {

class Accounts;

// The demo people a fresh stand-in starts with (their addresses and passwords are in the README).
struct DemoAccount {
    std::string email;
    std::string password;
    std::string name;
};

// Signed in, verified, profile completed.
const DemoAccount& verifiedDemoAccount();
// Signed up but not verified yet: the profile wizard has not run.
const DemoAccount& unverifiedDemoAccount();
// Verified and set up, new to the place: no conversation of any kind yet.
const DemoAccount& newcomerDemoAccount();

// Adds the demo accounts unless the stand-in already has accounts.
void seedDemoAccounts(Accounts& accounts);

} // namespace velmora::standin
