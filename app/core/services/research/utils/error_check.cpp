#include "core/services/research/utils/error_check.h"

#include "core/services/research/utils/client_error.h"
#include "core/utils/json_reading.h"

#include <array>
#include <utility>

namespace velmora {

QString getFriendlyErrorMsg(const QString& message)
{
    static const std::array<std::pair<QString, QString>, 4> kFriendlyTexts{{
        {QStringLiteral("Access Denied"), QStringLiteral("Access Denied. Please check credentials and try again.")},
        {QStringLiteral("Session Expired"), QStringLiteral("Your session has expired. Please log in again.")},
        {QStringLiteral("Network Error"),
         QStringLiteral("Unable to connect to the server. Please check your internet connection.")},
        {QStringLiteral("Timeout"), QStringLiteral("The request timed out. Please try again later.")},
    }};
    for (const auto& [phrase, text] : kFriendlyTexts) {
        if (message.contains(phrase, Qt::CaseSensitive)) {
            return text;
        }
    }
    return message;
}

void errorCheck(const Json& reply)
{
    const Json* error = json::find(reply, "error");
    const Json* data = error ? json::find(*error, "data") : nullptr;
    if (!data || data->is_null()) {
        return;
    }
    const QString message = json::typedOr<QString>(*data, "message", QStringLiteral("Unknown error occurred"));
    throw ClientError(getFriendlyErrorMsg(message));
}

} // namespace velmora
