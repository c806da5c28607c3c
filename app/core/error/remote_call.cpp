/*
 * Converts the error once and uses that same Failure for the debug line and the return value, so
 * the log and the thrown ServerException agree.
 */
#include "core/error/remote_call.h"

namespace velmora {

Failure remoteFailure(const RemoteSource& source, const char* operation, std::exception_ptr error)
{
    Failure failure = failureFrom(std::move(error));
    qCDebug(source.category).noquote() << QStringLiteral("❌ [%1] Error in %2: %3")
                                              .arg(QLatin1String(source.name), QLatin1String(operation), describe(failure));
    return failure;
}

} // namespace velmora
