/*
 * Drives one websocket through opening, open and ended, never backwards. Incoming frames join a
 * queue that a single loop empties into the listener, either on arrival or, after a listener is
 * attached, from the event loop. The end is stored beside the queue and handed over once the queue
 * is empty. A coroutine waiting for readiness is woken by the signal that opening has succeeded or
 * failed.
 */
#include "core/services/research/bus/bus_connection.h"

#include "core/error/exceptions.h"

#include <QCoro/QCoroSignal>

namespace velmora {

BusConnection::BusConnection(const QNetworkRequest& request, std::chrono::milliseconds readyTimeout)
{
    // Every signal is connected before open(), so no frame and no end can slip by.
    connect(&socket_, &QWebSocket::connected, this, &BusConnection::opened);
    connect(&socket_, &QWebSocket::textMessageReceived, this, &BusConnection::hold);
    connect(&socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this] { ended(socket_.errorString()); });
    connect(&socket_, &QWebSocket::disconnected, this, [this] { ended(std::nullopt); });
    readyTimer_.setSingleShot(true);
    connect(&readyTimer_, &QTimer::timeout, this, [this] {
        // Recorded before the abort, so that a disconnect the abort causes finds the status
        // already ended and cannot replace this reason.
        ended(QStringLiteral("The bus did not answer in time."));
        socket_.abort();
    });
    readyTimer_.start(readyTimeout);
    socket_.open(request);
}

BusConnection::~BusConnection()
{
    // The socket is destroyed after this object's own members: nothing of it may reach them then.
    socket_.disconnect(this);
    socket_.abort();
}

QCoro::Task<> BusConnection::ready()
{
    if (status_ == Status::opening) {
        co_await qCoro(this, &BusConnection::settled);
    }
    // Tests wasOpened_ and not the status, which may already be ended although the handshake
    // succeeded.
    if (!wasOpened_) {
        throw FailureException(FailureKind::Network, failure_);
    }
}

bool BusConnection::send(const QString& text)
{
    if (status_ != Status::open || socket_.state() != QAbstractSocket::ConnectedState) {
        return false;
    }
    return socket_.sendTextMessage(text) > 0;
}

void BusConnection::listen(Listener listener)
{
    listener_ = std::make_shared<Listener>(std::move(listener));
    if ((!held_.empty() || end_) && !deliveryQueued_) {
        // Not from inside the caller: a handler may well replace or close this connection.
        deliveryQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                deliveryQueued_ = false;
                deliver();
            },
            Qt::QueuedConnection);
    }
}

void BusConnection::close()
{
    // Listener and frames go before ended() runs, because ended() may call deliver(), which would
    // otherwise pass them on.
    listener_.reset();
    held_.clear();
    // Read before ended() changes the status: an open socket gets a closing handshake, one still
    // opening is dropped at once.
    const bool wasOpen = status_ == Status::open;
    ended(QStringLiteral("The bus connection was closed."));
    if (wasOpen) {
        socket_.close();
    } else {
        socket_.abort();
    }
}

void BusConnection::opened()
{
    if (status_ != Status::opening) {
        return;
    }
    readyTimer_.stop();
    status_ = Status::open;
    wasOpened_ = true;
    emit settled();
}

void BusConnection::ended(const std::optional<QString>& error)
{
    if (status_ == Status::ended) {
        return;
    }
    readyTimer_.stop();
    const bool wasOpening = status_ == Status::opening;
    status_ = Status::ended;
    end_ = error;
    if (wasOpening) {
        // Set before the signal, since a waiter in ready() puts this text into its exception.
        failure_ = error.value_or(QStringLiteral("The bus connection closed before it was ready."));
        emit settled();
        return;
    }
    if (!deliveryQueued_) {
        deliver();
    }
}

void BusConnection::hold(const QString& frame)
{
    if (end_) {
        return;
    }
    held_.push_back(frame);
    // While a delivery is queued the frame only waits its turn; the queued call empties everything
    // in order.
    if (!deliveryQueued_) {
        deliver();
    }
}

void BusConnection::deliver()
{
    // The listener is held here as well: a handler may replace or drop it while it runs.
    while (!held_.empty()) {
        const std::shared_ptr<Listener> listener = listener_;
        if (!listener) {
            return;
        }
        const QString frame = std::move(held_.front());
        // Removed before the handler runs, so a nested deliver() cannot hand out the same frame
        // twice.
        held_.pop_front();
        listener->onFrame(frame);
    }
    if (end_ && listener_) {
        // Taking the listener out first keeps a nested call from reporting the end to it again.
        const std::shared_ptr<Listener> listener = std::exchange(listener_, nullptr);
        listener->onEnd(*end_);
    }
}

} // namespace velmora
