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

} // namespace velmora::standin
