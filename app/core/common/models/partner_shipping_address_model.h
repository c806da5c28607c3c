#pragma once

#include "core/common/entity/partner_shipping_address.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `PartnerShippingAddress`.
struct PartnerShippingAddressModel {
    static PartnerShippingAddress fromJson(const Json& json);
    static Json toJson(const PartnerShippingAddress& record);
};

} // namespace velmora
