#pragma once

#include <QString>

#include <coroutine>
#include <cstddef>
#include <expected>

namespace velmora {

// The failure side of every repository and use-case result.
struct Failure {
    QString message;

    friend bool operator==(const Failure&, const Failure&) = default;
};

template <class T>
using Result = std::expected<T, Failure>;

inline std::unexpected<Failure> fail(QString message)
{
    return std::unexpected<Failure>(Failure{std::move(message)});
}

} // namespace velmora

// g++ 12's std::expected offers its `expected == value` operator for QCoro's debug check
// `handle != nullptr` whenever the value type is constructible from nullptr (Json, shared_ptr,
// optional), and that operator then fails to compile. An exact match for the check wins instead, so
// QCoro::Task<Result<T>> builds for every T.
namespace QCoro::detail {
template <typename T>
class TaskPromise;

template <class T>
constexpr bool operator==(std::coroutine_handle<TaskPromise<T>> handle, std::nullptr_t) noexcept
{
    return !handle;
}
} // namespace QCoro::detail
