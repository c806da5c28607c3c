#pragma once

#include "core/utils/json.h"

#include <QCoro/QCoroTask>

namespace velmora {

class SecureStorageService;

// The context of record calls: the stored session's "user_context" with "lang" replaced by the full
// code of the saved language preference ("en" -> "en_GB", "fr" -> "fr_FR", anything else -> null).
// Without a stored session it is the empty map.
QCoro::Task<Json> authContext(SecureStorageService& storage);

} // namespace velmora
