#pragma once

#include <stdexcept>

namespace velmora::standin {

// A document the stand-in will not read, whatever it holds: the message says why, as the end of a
// sentence ("its entries overlap").
struct RefusedDocument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace velmora::standin
