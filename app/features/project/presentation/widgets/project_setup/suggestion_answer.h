#pragma once

#include "core/utils/json.h"

#include <QStringList>

namespace velmora {

// The assistant's suggestions in a reply: a JSON array of texts, fenced or not. A reply that is not
// such an array is logged ("Error parsing JSON: ...") and gives none; an item that is not a text is
// left out.
QStringList parseAnswer(const Json& reply);

} // namespace velmora
