#pragma once

#include <QString>

#include <stdexcept>

namespace velmora {

// A text the server clients throw as it stands: a server error's friendly text, "Invalid Token", a
// reply that cannot be read, a configuration that cannot work. Callers show what() unchanged.
class ClientError : public std::runtime_error {
public:
    explicit ClientError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

} // namespace velmora
