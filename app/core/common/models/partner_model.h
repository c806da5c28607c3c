#pragma once

#include "core/common/entity/partner.h"
#include "core/utils/json.h"

namespace velmora {

// Reads the "partner" map of the session payload.
struct PartnerModel {
    static Partner fromJson(const Json& json);
};

} // namespace velmora
