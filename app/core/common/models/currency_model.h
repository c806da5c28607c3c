#pragma once

#include "core/common/entity/currency.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Currency`.
struct CurrencyModel {
    static Currency fromJson(const Json& json);
    static Json toJson(const Currency& record);
};

} // namespace velmora
