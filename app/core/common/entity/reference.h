#pragma once

#include <QString>

#include <optional>

namespace velmora {

// One work cited by a research paper, as a formatted citation.
struct Reference {
    std::optional<QString> citation;

    friend bool operator==(const Reference&, const Reference&) = default;
};

} // namespace velmora
