#pragma once

#include <QMetaType>
#include <QString>

#include <coroutine>
#include <cstddef>
#include <expected>

namespace velmora {

// What went wrong, as far as the person in front of the screen is concerned. The screen picks the
// sentence from the text tables by kind (failureText); only a server's refusal shows the server's
// own words.
enum class FailureKind {
    Network,         // the server could not be reached
    Timeout,         // the server took too long to answer
    SessionExpired,  // the session is over: sign in again
    AccessDenied,    // the server refused the credentials
    ServerRefusal,   // the server answered with an error of its own, in `message`
    UnreadableReply, // an answer (or a stored copy of one) is not what was expected
    Cache,           // a box could not be read or written
    Storage,         // the secure store or a file could not be used
    CodeRefused,     // the server did not accept an e-mail code: wrong, or expired
    CodeNotSent,     // the server did not send the e-mail code it was asked for
    Unexpected,      // anything else
};

// The failure side of every repository and use-case result.
struct Failure {
    FailureKind kind = FailureKind::Unexpected;
    // For ServerRefusal the server's message, shown as it stands (empty when the server gave none).
    // For every other kind a detail for the log, never shown: it may hold addresses and English.
    QString message;

    friend bool operator==(const Failure&, const Failure&) = default;
};

template <class T>
using Result = std::expected<T, Failure>;

inline std::unexpected<Failure> fail(FailureKind kind, QString message)
{
    return std::unexpected<Failure>(Failure{kind, std::move(message)});
}

// "network", "server refusal", ...: for log lines.
QString kindName(FailureKind kind);
// "network: Connection refused": the kind and the message, for log lines and test output.
QString describe(const Failure& failure);

} // namespace velmora

Q_DECLARE_METATYPE(velmora::Failure)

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
