#pragma once

namespace velmora::test {

class StandinFixture;

// Signs the stand-in's demo person in through the application's own client, which keeps the session
// in the desktop's secure store under the application's name, where the program finds it at start.
// Needs a Secret Service (tests/support/with-secret-service); stops the program without one.
void storeDemoSession(const StandinFixture& standin);

} // namespace velmora::test
