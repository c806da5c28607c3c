#pragma once

#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWebSocket>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

// One websocket to the server bus, opened as soon as it is made.
//
// Frames and the end of the connection are held from the start until a listener is attached, so
// nothing that arrives between the handshake and the listening is lost; each is handed over once,
// in arrival order, and the end after them. After close() nothing is delivered.
class BusConnection : public QObject {
    Q_OBJECT
public:
    enum class Status { opening, open, ended };

    struct Listener {
        std::function<void(const QString& frame)> onFrame;
        // The first error, or the end of the frames (no error text then), ends the listening.
        std::function<void(const std::optional<QString>& error)> onEnd;
    };

    BusConnection(const QNetworkRequest& request, std::chrono::milliseconds readyTimeout);
    ~BusConnection() override;

    Status status() const { return status_; }

    // Completes once the handshake is done (also when the connection has ended since: its end then
    // follows its frames); throws FailureException (network) when the connection could not be opened, was
    // closed first, or did not become ready within the time-out.
    QCoro::Task<> ready();

    // Sends one text frame; false when the connection is not open or the frame could not be queued.
    bool send(const QString& text);

    // Replaces any earlier listener; held frames follow from the event loop, in order.
    void listen(Listener listener);

    // Stops delivering and closes the websocket. Waiters on ready() fail.
    void close();

signals:
    // The opening is over: the connection is open or has ended.
    void settled();

private:
    void opened();
    void ended(const std::optional<QString>& error);
    void hold(const QString& frame);
    void deliver();

    QWebSocket socket_;
    QTimer readyTimer_;
    Status status_ = Status::opening;
    bool wasOpened_ = false;
    QString failure_;
    std::deque<QString> held_;
    // Set once the frames have ended: the error text, or none for a plain end.
    std::optional<std::optional<QString>> end_;
    std::shared_ptr<Listener> listener_;
    bool deliveryQueued_ = false;
};

} // namespace velmora
