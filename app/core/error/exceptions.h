#pragma once

#include "core/error/failure.h"

#include <QString>

#include <exception>
#include <string>

namespace velmora {

// What the server clients, the stores and the remote data sources throw: the failure, with its kind.
// what() is the message, for the log.
class FailureException : public std::exception {
public:
    explicit FailureException(Failure failure)
        : failure_(std::move(failure)), text_(failure_.message.toStdString())
    {
    }
    FailureException(FailureKind kind, const QString& message) : FailureException(Failure{kind, message}) {}

    const Failure& failure() const { return failure_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    Failure failure_;
    std::string text_;
};

// Thrown by the remote data sources (remoteCall, core/error/remote_call.h), around the failure of the
// call they made.
class ServerException : public FailureException {
public:
    using FailureException::FailureException;
};

// Any caught error as a failure: a FailureException's own; a record reader's error is an unreadable
// reply; a secure store's error is storage; anything else is unexpected, with its text.
Failure failureFrom(std::exception_ptr error);

// The text of any caught error, for the log.
QString errorText(const std::exception& error);
QString errorText(std::exception_ptr error);

} // namespace velmora
