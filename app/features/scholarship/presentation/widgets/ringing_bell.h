#pragma once

#include "core/utils/single_shot_timer.h"

#include <QWidget>

#include <chrono>

namespace velmora {

// The scholarships tab's bell, painted by hand: while shown it swings as if ringing, a damped swing
// of kSwing, then rests upright for kRest, again and again. Its time moves on by each wait of its
// ticker (a frame a wait while it swings, the whole rest in one), so a test or a picture says when
// time passes, and only the bell repaints, only while it moves.
class RingingBell final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFrame{16};
    static constexpr std::chrono::milliseconds kSwing{960};
    static constexpr std::chrono::milliseconds kRest{1800};
    static constexpr qreal kMaxTilt = 12;

    // `size` square; ticks with `ticker` (taken; a real wait when none).
    explicit RingingBell(qreal size, SingleShotTimer* ticker = nullptr, QWidget* parent = nullptr);

    // Where the bell is in its cycle of swing and rest.
    std::chrono::milliseconds elapsed() const { return elapsed_; }
    // Its tilt now in degrees, clockwise positive; 0 at rest.
    qreal tilt() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    void waitForNextStep();

    qreal size_;
    SingleShotTimer* ticker_;
    std::chrono::milliseconds elapsed_{0};
    std::chrono::milliseconds waiting_{0};
};

} // namespace velmora
