#pragma once

#include "core/error/exceptions.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <exception>
#include <type_traits>

namespace velmora {

// Where a remote data source's failures are logged: its category, and its name in the line.
struct RemoteSource {
    const QLoggingCategory& (*category)();
    const char* name;
};

// Logs "❌ [<source>] Error in <operation>: <kind>: <message>" at debug level and gives the failure of
// the error. Failures hold no password, token or message body, so the line holds none.
Failure remoteFailure(const RemoteSource& source, const char* operation, std::exception_ptr error);

// A remote data source's one way to report a failed call: whatever the work throws leaves as
// ServerException with its failure (failureFrom), after one log line naming the operation. `make`
// starts the work, so an error in starting it is caught too; it is kept until the work ends, so a
// coroutine lambda's captures live as long as its task.
//
//   return remoteCall(kSource, "getTasks", [research = research_]() -> QCoro::Task<Json> {
//       co_return co_await research->databaseClient().getRecords(tasksQuery());
//   });
template <class Make>
auto remoteCall(RemoteSource source, const char* operation, Make make) -> decltype(make())
{
    try {
        if constexpr (std::is_void_v<typename decltype(make())::value_type>) {
            co_await make();
        } else {
            co_return co_await make();
        }
    } catch (...) {
        throw ServerException(remoteFailure(source, operation, std::current_exception()));
    }
}

} // namespace velmora
