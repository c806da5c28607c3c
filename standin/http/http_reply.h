#pragma once

#include "json.h"

#include <QByteArray>

#include <string>
#include <utility>
#include <vector>

namespace velmora::standin {

// One HTTP answer of the stand-in, written by the server once the handler returns.
struct HttpReply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    // A short word for the request log (an error name); never a secret.
    std::string outcome;

    static HttpReply json(const Json& value, int status = 200)
    {
        HttpReply reply;
        reply.status = status;
        reply.body = toJsonBytes(value);
        return reply;
    }

    static HttpReply plain(int status, QByteArray text)
    {
        HttpReply reply;
        reply.status = status;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = std::move(text);
        return reply;
    }
};

} // namespace velmora::standin
