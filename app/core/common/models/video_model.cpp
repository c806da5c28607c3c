/*
 * Writes a video as a flat JSON map of its four fields.
 */
#include "core/common/models/video_model.h"

namespace velmora {

Json VideoModel::toJson(const Video& record)
{
    return Json{{"url", record.url}, {"title", record.title}, {"description", record.description}, {"id", record.id}};
}

} // namespace velmora
