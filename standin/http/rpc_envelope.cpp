/*
 * Builds the reply bodies as JSON values, relying on nlohmann's rule that a brace list of pairs,
 * each starting with a string, becomes an object.
 */
#include "http/rpc_envelope.h"

namespace velmora::standin::rpc_envelope {

Json success(const Json& data, const Json& id)
{
    // A null id is kept as a member, not left out.
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", {{"responseCode", 200}, {"data", data}}}};
}

Json failure(const RpcError& error, const Json& id)
{
    return Json{{"jsonrpc", "2.0"},
                {"id", id},
                {"error",
                 {{"code", error.code},
                  {"message", error.message},
                  {"data", {{"name", error.name}, {"message", error.message}}}}}};
}

Json multipartSuccess(const Json& data)
{
    return Json{{"responseCode", 200}, {"data", data}};
}

} // namespace velmora::standin::rpc_envelope
