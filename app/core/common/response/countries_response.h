#pragma once

#include "core/common/entity/country.h"
#include "core/common/models/country_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// One page of countries.
struct CountriesResponse : Response {
    std::vector<Country> countries;

    // From a record search answer {"length": total, "records": [...]}.
    static CountriesResponse fromJson(const Json& answer)
    {
        return readSearchPage<CountriesResponse>(answer, CountryModel::fromJson);
    }
};

} // namespace velmora
