#include "core/common/entity/product_variant.h"

#include <cmath>
#include <limits>

namespace velmora {

int discountPercentage(double listPrice, double dynamicPrice)
{
    if (listPrice == 0.0 || !(dynamicPrice < listPrice)) {
        return 0;
    }
    const double percent = std::round((listPrice - dynamicPrice) / listPrice * 100.0);
    // Prices far outside any real catalogue must not overflow the conversion.
    if (!std::isfinite(percent) || std::abs(percent) > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(percent);
}

} // namespace velmora
