#pragma once

#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QString>

namespace velmora {

// The failure a server's error message stands for: the first known phrase the message contains
// (letter case counts) decides its kind, in this order: "Access Denied", "Session Expired",
// "Network Error", "Timeout". A message with none of them is the server's refusal in its own words.
Failure serverFailure(const QString& message);

// Throws a FailureException with the serverFailure of the reply's "error"."data"."message" (a refusal
// without words when the message is missing or not a text). A reply without "error" or without its
// "data" (or with a null one) is no error.
void errorCheck(const Json& reply);

} // namespace velmora
