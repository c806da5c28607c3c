#pragma once

#include "core/error/failure.h"

#include <QNetworkReply>

#include <memory>

namespace velmora {

// A reply is deleted later, never at once: a task awaiting it resumes inside its finished signal.
struct DeleteReplyLater {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};
using ContentReply = std::unique_ptr<QNetworkReply, DeleteReplyLater>;

// Whether a finished (or still arriving) reply for a server file carries the file: a 2xx answer.
bool hasContentStatus(const QNetworkReply& reply);

// Why a finished reply for a server file carries no file. Qt's error text names the address: it
// goes into the failure's message, which only the log shows.
Failure contentFailure(const QNetworkReply& reply);

} // namespace velmora
