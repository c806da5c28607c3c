#pragma once

#include <QParallelAnimationGroup>
#include <QStackedWidget>

namespace velmora {

// Pages side by side that only the flow moves (no swipe): a move slides the shown page out and the
// next one in over 300 ms, easing in and out; a move while one runs finishes that one first.
class SlidingPager : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 300;

    explicit SlidingPager(QWidget* parent = nullptr);

    // Shows page `index`, sliding when `animated` and the pager is shown, at once otherwise.
    void slideTo(int index, bool animated = true);
    bool isSliding() const { return slide_.state() == QAbstractAnimation::Running; }
    // The page being moved to, or the page shown.
    int targetIndex() const { return target_; }

private:
    void finishSlide();

    QParallelAnimationGroup slide_;
    int target_ = 0;
};

} // namespace velmora
