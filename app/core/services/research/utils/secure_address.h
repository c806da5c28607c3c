#pragma once

#include <QString>

namespace velmora {

// Throws FailureException unless the server address is https, or plain http to a loopback address: the
// bearer token and every session travel only over TLS, except to a server on this computer.
void requireSecureAddress(const QString& baseUrl);

} // namespace velmora
