/*
 * Gives the tests a table of throwing functions, each paired with the `Failure` expected from
 * folding its error. The cases cover the app's own exceptions, a standard one, whose `what()` text
 * is kept, and a thrown int, which has no text and gets a fixed sentence.
 */
#pragma once

// One of each kind of error the layers may throw, with the failure it must become.

#include "core/error/exceptions.h"
#include "core/error/failure.h"
#include "core/platform/secure_store.h"
#include "core/utils/json_reading.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace velmora::test {

struct ThrownError {
    const char* name;
    // Throws when called, so the test picks the place where the error arises.
    std::function<void()> thrower;
    Failure expected;
};

inline const std::vector<ThrownError>& thrownErrors()
{
    // Built once, on the first call; the returned reference stays valid until the program ends.
    static const std::vector<ThrownError> cases = {
        {"failure", [] { throw FailureException(FailureKind::Timeout, QStringLiteral("no byte for 60 s")); },
         {FailureKind::Timeout, "no byte for 60 s"}},
        {"remote source",
         [] { throw ServerException(Failure{FailureKind::ServerRefusal, QStringLiteral("No such order")}); },
         {FailureKind::ServerRefusal, "No such order"}},
        {"record reader", [] { throw json::ReadError("\"id\" must be an integer"); },
         {FailureKind::UnreadableReply, "\"id\" must be an integer"}},
        {"secure store",
         [] { throw SecureStoreError(SecureStoreError::Kind::Permanent, QStringLiteral("no keyring")); },
         {FailureKind::Storage, "no keyring"}},
        {"other exception", [] { throw std::runtime_error("boom"); }, {FailureKind::Unexpected, "boom"}},
        {"not an exception", [] { throw 42; }, {FailureKind::Unexpected, "an error that is not an exception"}},
    };
    return cases;
}

} // namespace velmora::test
