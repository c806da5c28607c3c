#pragma once

#include <QString>

#include <optional>

namespace velmora {

// One keyword of a research paper.
struct Keyword {
    std::optional<QString> keyword;

    friend bool operator==(const Keyword&, const Keyword&) = default;
};

} // namespace velmora
