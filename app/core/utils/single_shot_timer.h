#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace velmora {

// A wait that ends once, after the interval it was started with; starting it again restarts it. The
// seam through which a holder waits (a debounce), so a test decides when the time is up instead of
// sleeping through it.
class SingleShotTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;

signals:
    void fired();
};

// The real wait: Qt's precise timer, since a coarse one may end up to 5% early.
class PreciseSingleShotTimer final : public SingleShotTimer {
    Q_OBJECT
public:
    explicit PreciseSingleShotTimer(QObject* parent = nullptr);

    void start(std::chrono::milliseconds interval) override { timer_.start(interval); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace velmora
