#pragma once

#include "core/utils/json.h"

#include <QString>

namespace velmora {

// The short text shown for a server error message: the first known phrase the message contains
// decides; a message with none of them is shown as it is.
QString getFriendlyErrorMsg(const QString& message);

// Throws a ClientError with the friendly text of the reply's "error"."data"."message" ("Unknown error
// occurred" when the message is missing). A reply without "error" or without its "data" (or with a null one) is no error.
void errorCheck(const Json& reply);

} // namespace velmora
