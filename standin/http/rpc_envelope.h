#pragma once

// The JSON-RPC 2.0 envelopes of the server's routes.

#include "json.h"
#include "rpc_error.h"

namespace velmora::standin::rpc_envelope {

// {"jsonrpc": "2.0", "id": id, "result": {"responseCode": 200, "data": data}}
Json success(const Json& data, const Json& id = nullptr);

// {"jsonrpc": "2.0", "id": id, "error": {"code", "message", "data": {"name", "message"}}}
Json failure(const RpcError& error, const Json& id = nullptr);

// The plain answer of a multipart route: {"responseCode": 200, "data": data}.
Json multipartSuccess(const Json& data);

} // namespace velmora::standin::rpc_envelope
