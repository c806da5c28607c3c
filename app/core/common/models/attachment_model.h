#pragma once

#include "core/common/entity/attachment.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Attachment`.
struct AttachmentModel {
    static Attachment fromJson(const Json& json);
    static Json toJson(const Attachment& record);
};

} // namespace velmora
