#pragma once

#include "core/common/entity/invoice.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Invoice`.
struct InvoiceModel {
    static Invoice fromJson(const Json& json);
    static Json toJson(const Invoice& record);
};

} // namespace velmora
