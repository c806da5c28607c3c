/*
 * Starts from the fixed content type and adds the bearer token read from storage; an empty stored
 * token is treated like a missing one.
 */
#include "core/services/research/utils/auth_headers.h"

#include "core/services/secure_storage/secure_storage_service.h"

namespace velmora {

QCoro::Task<RequestHeaders> authHeaders(SecureStorageService& storage)
{
    RequestHeaders headers{{"Content-Type", "application/json; charset=UTF-8"}};
    if (const auto token = co_await storage.getToken(); token && !token->isEmpty()) {
        headers.set("Authorization", "Bearer " + token->reveal().toUtf8());
    }
    co_return headers;
}

} // namespace velmora
