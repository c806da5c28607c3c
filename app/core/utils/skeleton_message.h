#pragma once

#include "core/common/entity/message.h"

namespace velmora::helpers {

// A stand-in message that loading views draw under their shimmer: a draft comment with id -1,
// empty dates and lists, no author.
Message getSkeletonMessage(const QString& body = QStringLiteral("Welcome"));

} // namespace velmora::helpers
