#pragma once

#include "core/error/failure.h"

#include <QCoro/QCoroTask>
#include <QtGlobal>

#include <chrono>
#include <optional>

class QNetworkReply;

namespace velmora {

// What a reply may take of the client, whatever the server sends.
struct ReplyBounds {
    // The most bytes of body held: a reply that brings more is aborted there.
    qint64 maxBytes;
    // The longest the reply may take to finish, however steadily its bytes keep coming.
    std::chrono::milliseconds deadline;
};

// Waits for the reply to finish within the bounds; to be called as soon as the request is made. None when
// it finished on its own: its body (at most maxBytes) waits in the reply. Otherwise the reply was aborted
// and the failure says why: an unreadable reply past maxBytes, with the network read no further; a timeout
// past the deadline.
QCoro::Task<std::optional<Failure>> finishWithin(QNetworkReply& reply, ReplyBounds bounds);

} // namespace velmora
