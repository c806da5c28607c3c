/*
 * Turns an error reply into a typed exception: errorCheck() digs out the message and
 * serverFailure() picks the kind while keeping the text unchanged.
 */
#include "core/services/research/utils/error_check.h"

#include "core/error/exceptions.h"
#include "core/utils/json_reading.h"

#include <array>
#include <utility>

namespace velmora {

Failure serverFailure(const QString& message)
{
    static const std::array<std::pair<QLatin1String, FailureKind>, 4> kPhrases{{
        {QLatin1String("Access Denied"), FailureKind::AccessDenied},
        {QLatin1String("Session Expired"), FailureKind::SessionExpired},
        {QLatin1String("Network Error"), FailureKind::Network},
        {QLatin1String("Timeout"), FailureKind::Timeout},
    }};
    // Array order is precedence: a message with both "Timeout" and "Access Denied" becomes
    // AccessDenied, while lower-case "timeout" matches nothing and ends as ServerRefusal.
    for (const auto& [phrase, kind] : kPhrases) {
        if (message.contains(phrase, Qt::CaseSensitive)) {
            return Failure{kind, message};
        }
    }
    return Failure{FailureKind::ServerRefusal, message};
}

void errorCheck(const Json& reply)
{
    const Json* error = json::find(reply, "error");
    const Json* data = error ? json::find(*error, "data") : nullptr;
    // An "error" that lacks "data" passes silently.
    if (!data || data->is_null()) {
        return;
    }
    throw FailureException(serverFailure(json::typedOr<QString>(*data, "message", QString())));
}

} // namespace velmora
