/*
 * Converts the shipping partner of an order between its JSON map and a PartnerShippingAddress;
 * OrderModel calls it for its "partner_shipping_id" field.
 */
#include "core/common/models/partner_shipping_address_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

PartnerShippingAddress PartnerShippingAddressModel::fromJson(const Json& json)
{
    expectMap(json, "shipping partner");
    // All three fields are required, so a partner without an email fails here, and the order being
    // read fails with it.
    return PartnerShippingAddress{.id = required<qint64>(json, "id"),
                                  .name = required<QString>(json, "name"),
                                  .email = required<QString>(json, "email")};
}

Json PartnerShippingAddressModel::toJson(const PartnerShippingAddress& record)
{
    return Json{{"id", record.id}, {"name", record.name}, {"email", record.email}};
}

} // namespace velmora
