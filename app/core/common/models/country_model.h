#pragma once

#include "core/common/entity/country.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Country`.
struct CountryModel {
    static Country fromJson(const Json& json);
    static Json toJson(const Country& record);
};

} // namespace velmora
