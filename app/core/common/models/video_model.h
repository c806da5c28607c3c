#pragma once

#include "core/common/entity/video.h"
#include "core/utils/json.h"

namespace velmora {

// Writes the JSON form of `Video` (videos are made from course contents, never read).
struct VideoModel {
    static Json toJson(const Video& record);
};

} // namespace velmora
