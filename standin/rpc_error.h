#pragma once

#include <stdexcept>
#include <string>

namespace velmora::standin {

// An error the stand-in answers in the JSON-RPC error envelope:
// {"error": {"code": code, "message": message, "data": {"name": name, "message": message}}}.
struct RpcError : std::runtime_error {
    RpcError(int code, std::string name, std::string message)
        : std::runtime_error(message), code(code), name(std::move(name)), message(std::move(message))
    {
    }

    int code;
    std::string name;
    std::string message;
};

// The errors every route family answers. The client recognises "Access Denied" and "Session Expired"
// inside the message, so those two words must stay as they are.
namespace rpc_errors {

inline RpcError accessDenied(const std::string& detail = {})
{
    return RpcError(200, "AccessDenied", detail.empty() ? "Access Denied" : "Access Denied: " + detail);
}

inline RpcError sessionExpired()
{
    return RpcError(100, "SessionExpired", "Session Expired");
}

// A request the caller may make but whose values the server refuses (wrong code, weak password...).
inline RpcError userError(const std::string& message)
{
    return RpcError(200, "UserError", message);
}

// Params missing or of the wrong kind.
inline RpcError invalidParams(const std::string& message)
{
    return RpcError(200, "ValidationError", message);
}

inline RpcError missingRecord(const std::string& message)
{
    return RpcError(200, "MissingError", message);
}

inline RpcError notFound()
{
    return RpcError(404, "NotFound", "404: Not Found");
}

inline RpcError badRequest(const std::string& message)
{
    return RpcError(400, "BadRequest", message);
}

inline RpcError internalError()
{
    return RpcError(200, "InternalError", "Internal Server Error");
}

} // namespace rpc_errors

} // namespace velmora::standin
