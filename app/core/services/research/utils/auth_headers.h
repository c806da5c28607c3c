#pragma once

#include "core/services/research/utils/request_headers.h"

#include <QCoro/QCoroTask>

namespace velmora {

class SecureStorageService;

// The headers of every server request: the JSON content type and, when a token is stored, the bearer
// token. Without a stored token no "Authorization" header is sent at all.
QCoro::Task<RequestHeaders> authHeaders(SecureStorageService& storage);

} // namespace velmora
