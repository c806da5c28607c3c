#pragma once

#include "core/error/exceptions.h"
#include "core/error/failure.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <type_traits>

namespace velmora {

namespace result_of_detail {
// A work that already answers a Result keeps its own failures; any other value becomes one.
template <class T>
struct Folded {
    using type = Result<T>;
};
template <class T>
struct Folded<Result<T>> {
    using type = Result<T>;
};
} // namespace result_of_detail

// A repository's one way to turn what its work throws into a failure: the work's value, or the
// failure of whatever it threw (failureFrom: nothing escapes). `make` starts the work, so an error in
// starting it is caught too; it is kept until the work ends, so a coroutine lambda's captures live
// as long as its task.
//
//   return resultOf([remote = remote_, params = std::move(params)] { return remote->signOut(params); });
//
// Its task is returned, never awaited inside a coroutine: GCC 12 destroys the callable passed within a
// co_await expression twice (named or not), and its captures with it. Work that needs more steps goes
// inside the callable, as a coroutine lambda.
template <class Make>
auto resultOf(Make make) -> QCoro::Task<typename result_of_detail::Folded<typename decltype(make())::value_type>::type>
{
    try {
        if constexpr (std::is_void_v<typename decltype(make())::value_type>) {
            co_await make();
            co_return Result<void>();
        } else {
            co_return co_await make();
        }
    } catch (...) {
        co_return std::unexpected(failureFrom(std::current_exception()));
    }
}

} // namespace velmora
