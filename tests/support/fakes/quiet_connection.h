#pragma once

#include "core/network/connection_checker.h"

#include <memory>

namespace velmora::test {

// A connection that never reports a change: the connectivity holder stays online, so retry views word
// themselves as online.
class QuietConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

} // namespace velmora::test
