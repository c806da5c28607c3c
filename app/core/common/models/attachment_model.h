#pragma once

#include "core/common/entity/attachment.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Attachment`.
struct AttachmentModel {
    static Attachment fromJson(const Json& json);
    // The same reader over a document read in place.
    static Attachment fromElement(const json::Element& element);
    static Json toJson(const Attachment& record);
};

} // namespace velmora
