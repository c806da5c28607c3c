#pragma once

namespace velmora {

// Transport of one ApiClient::call: a JSON-RPC POST, or a multipart form POST (the one that carries files).
enum class ApiType { json, http };

// Keyword set of one generic record call: a search, or a save.
enum class ApiCallType { read, update };

} // namespace velmora
