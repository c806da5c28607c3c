#pragma once

namespace velmora {

// The direction of a research-points transaction: bought points or chat usage.
enum class PointType { increase, decrease };

} // namespace velmora
