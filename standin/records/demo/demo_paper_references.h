#pragma once

#include "json.h"

#include <cstddef>

namespace velmora::standin::demo {

// `count` formatted citations of works on mobile money and household finance, as a paper's
// "references" list ({"citation": text} each), starting at the `first` of twelve and going round.
// Most end in a bare DOI address, as citations copied from a database do.
Json paperReferences(std::size_t count, std::size_t first = 0);

} // namespace velmora::standin::demo
