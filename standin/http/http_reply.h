#pragma once

#include "http/reply_gate.h"
#include "json.h"

#include <QByteArray>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::standin {

// How an answer's body travels: in pieces with a pause after each, as a slow network delivers it;
// optionally cut off by a dropped connection, sent without its length (the end is then the
// connection's close, as a server streaming a body of unknown size does), or held back until a gate
// opens.
struct Delivery {
    qsizetype pieceBytes = 16 * 1024;
    int pauseMs = 10;
    // The connection drops after this many body bytes; -1 sends the whole body.
    qsizetype dropAfterBytes = -1;
    bool withoutLength = false;
    // The body waits until this gate opens (none: it goes at once).
    std::shared_ptr<ReplyGate> heldUntil;

    // The whole body in one piece once the gate opens.
    static Delivery heldBy(std::shared_ptr<ReplyGate> gate)
    {
        return {.pieceBytes = std::numeric_limits<qsizetype>::max(), .heldUntil = std::move(gate)};
    }
};

// One HTTP answer of the stand-in, written by the server once the handler returns.
struct HttpReply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    // A short word for the request log (an error name); never a secret.
    std::string outcome;
    // Sent at once when none.
    std::optional<Delivery> delivery;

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
