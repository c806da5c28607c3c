#include "core/network/bounded_reply.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace velmora {
namespace {

Failure tooLarge(qint64 maxBytes)
{
    return {FailureKind::UnreadableReply, QStringLiteral("the reply is larger than %1 bytes").arg(maxBytes)};
}

} // namespace

QCoro::Task<std::optional<Failure>> finishWithin(QNetworkReply& reply, ReplyBounds bounds)
{
    QNetworkReply* watched = &reply;
    auto cut = std::make_shared<std::optional<Failure>>();
    const auto abort = [watched, cut](Failure why) {
        if (!*cut && watched->isRunning()) {
            *cut = std::move(why);
            watched->abort();
        }
    };
    // The reply buffers one byte past the limit at most, so it stops reading the network there and a
    // reply too large shows as such.
    watched->setReadBufferSize(bounds.maxBytes + 1);
    const auto check = [watched, abort, limit = bounds.maxBytes] {
        if (watched->bytesAvailable() > limit) {
            abort(tooLarge(limit));
        }
    };
    QObject::connect(watched, &QNetworkReply::readyRead, watched, check);
    // Held by the reply, so it goes with it.
    auto* deadline = new QTimer(watched);
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::PreciseTimer);
    QObject::connect(deadline, &QTimer::timeout, watched, [abort, ms = bounds.deadline.count()] {
        abort(Failure{FailureKind::Timeout, QStringLiteral("the reply did not finish within %1 ms").arg(ms)});
    });
    deadline->start(bounds.deadline);
    co_await watched;
    deadline->stop();
    // The last bytes may have come with the end.
    if (!*cut && watched->bytesAvailable() > bounds.maxBytes) {
        *cut = tooLarge(bounds.maxBytes);
    }
    co_return *cut;
}

} // namespace velmora
