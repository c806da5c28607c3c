#pragma once

namespace velmora {

// Transport of one ApiClient::call: a JSON-RPC POST, or a multipart form POST (the one that carries files).
enum class ApiType { json, http };

// Keyword set of one generic record call: a search, or a save.
enum class ApiCallType { read, update };

// What a call's reply holds, for the most of it the client takes (CallLimits): records (and every small
// answer), or a discussion store.
enum class ReplyKind { records, discussionStore };

} // namespace velmora
