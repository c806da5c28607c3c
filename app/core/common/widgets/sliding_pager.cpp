/*
 * Slides by moving two pages in parallel while the stack's current index stays on the old page;
 * finishSlide then makes the target current and puts every page back in its place. slideTo calls
 * finishSlide itself when it interrupts a slide, so the new move starts from a settled stack.
 */
#include "core/common/widgets/sliding_pager.h"

#include <QPropertyAnimation>

namespace velmora {

SlidingPager::SlidingPager(QWidget* parent) : QStackedWidget(parent)
{
    connect(&slide_, &QAbstractAnimation::finished, this, &SlidingPager::finishSlide);
}

void SlidingPager::slideTo(int index, bool animated)
{
    if (index < 0 || index >= count()) {
        return;
    }
    if (isSliding()) {
        // Stopped midway, the group emits no finished(), so the slide is settled by hand.
        slide_.stop();
        finishSlide();
    }
    target_ = index;
    if (index == currentIndex()) {
        return;
    }
    if (!animated || !isVisible()) {
        setCurrentIndex(index);
        return;
    }
    QWidget* from = currentWidget();
    QWidget* to = widget(index);
    const int direction = index > currentIndex() ? 1 : -1;
    const QRect frame = from->geometry();
    // Forward with a page 400 wide, the new page starts at +400 and the old one ends at -400;
    // backward the signs swap.
    const QPoint offset(direction * frame.width(), 0);
    to->setGeometry(frame.translated(offset));
    to->show();
    to->raise();

    slide_.clear();
    const auto move = [this](QWidget* page, QPoint start, QPoint end) {
        auto* motion = new QPropertyAnimation(page, "pos");
        motion->setDuration(kSlideMs);
        motion->setEasingCurve(QEasingCurve::InOutCubic);
        motion->setStartValue(start);
        motion->setEndValue(end);
        slide_.addAnimation(motion);
    };
    move(from, frame.topLeft(), frame.topLeft() - offset);
    move(to, frame.topLeft() + offset, frame.topLeft());
    slide_.start();
}

void SlidingPager::finishSlide()
{
    slide_.clear();
    for (int i = 0; i < count(); ++i) {
        widget(i)->setGeometry(contentsRect());
    }
    setCurrentIndex(target_);
}

} // namespace velmora
