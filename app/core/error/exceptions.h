#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace velmora {

// Thrown by remote data sources. Code that catches it by type reads `message`;
// code that turns any caught error into text gets the fixed, user-safe sentence.
class ServerException : public std::exception {
public:
    explicit ServerException(QString message) : message(std::move(message)) {}

    const char* what() const noexcept override;

    QString message;
};

// A transport-level failure (no connection, refused, name lookup, timeout), carrying the transport's text.
class NetworkException : public std::runtime_error {
public:
    explicit NetworkException(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The text form of any caught error: what a failure shows when it is made from an exception.
QString errorText(const std::exception& error);
QString errorText(std::exception_ptr error);

} // namespace velmora
