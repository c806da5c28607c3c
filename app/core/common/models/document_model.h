#pragma once

#include "core/common/entity/document.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Document`.
struct DocumentModel {
    static Document fromJson(const Json& json);
    static Json toJson(const Document& record);
};

} // namespace velmora
