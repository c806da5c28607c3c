/*
 * Holds a list of pages in a stacked layout that shows the last one, and animates a change of the
 * top page with snapshots drawn on an overlay. setPages() compares the new list with the old, puts
 * the real widgets in their final place at once and then starts the overlay above them. A
 * transition counts as running while the overlay is visible, and transitionFinished tells of its
 * end, whether it ran out or was cut short.
 */
#include "core/route/navigator.h"

#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QStackedLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace velmora {

// Draws the two pages of a transition from their snapshots: the lower one with its secondary
// animation, the upper one with its primary animation.
class TransitionOverlay : public QWidget {
public:
    explicit TransitionOverlay(QWidget* parent) : QWidget(parent), animation_(new QVariantAnimation(this))
    {
        hide();
        animation_->setStartValue(0.0);
        animation_->setEndValue(1.0);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    QVariantAnimation* animation() const { return animation_; }
    bool isRunning() const { return isVisible(); }

    // Keeps pointers to both transitions, so they must outlive the animation. The upper page sets
    // the pace, with its reverse duration on a pop.
    void start(QPixmap below, const PageTransition& belowTransition, QPixmap above, const PageTransition& aboveTransition,
               bool popping)
    {
        below_ = std::move(below);
        above_ = std::move(above);
        belowTransition_ = &belowTransition;
        aboveTransition_ = &aboveTransition;
        popping_ = popping;
        animation_->setDuration(int((popping ? aboveTransition.reverseDuration : aboveTransition.duration).count()));
        // Rewinds before show(), so that no paint picks up the end value of the last run.
        animation_->setCurrentTime(0);
        setGeometry(parentWidget()->rect());
        raise();
        show();
        animation_->start();
    }

    void finish()
    {
        animation_->stop();
        hide();
        below_ = {};
        above_ = {};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal value = animation_->currentValue().toReal();
        // The upper page's own animation runs 0 -> 1 on a push and 1 -> 0 on a pop; the lower page's
        // secondary animation follows it.
        const qreal primary = popping_ ? 1 - value : value;
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        // A quarter of the way into a pop, primary is 0.75: the lower page is drawn with frame(1,
        // 0.75) and the upper one with frame(0.75, 0).
        draw(painter, below_, belowTransition_->frame(1, primary));
        draw(painter, above_, aboveTransition_->frame(primary, 0));
    }

private:
    void draw(QPainter& painter, const QPixmap& page, const TransitionFrame& frame)
    {
        if (page.isNull() || frame.opacity <= 0) {
            return;
        }
        // Offsets are fractions of the overlay's size: 0.5 in a width of 800 moves the page by
        // 400.
        const QPointF at(frame.offset.x() * width(), frame.offset.y() * height());
        painter.setOpacity(frame.opacity);
        // A page that leaves parts of itself unpainted still hides what is beneath it.
        painter.fillRect(QRectF(at, QSizeF(size())), palette().window());
        painter.drawPixmap(at, page);
        painter.setOpacity(1);
    }

    QVariantAnimation* animation_;
    QPixmap below_;
    QPixmap above_;
    const PageTransition* belowTransition_ = nullptr;
    const PageTransition* aboveTransition_ = nullptr;
    bool popping_ = false;
};

Navigator::Navigator(QString label, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), stack_(new QStackedLayout(this)), overlay_(new TransitionOverlay(this))
{
    setObjectName(QStringLiteral("navigator:") + label_);
    stack_->setContentsMargins(0, 0, 0, 0);
    connect(overlay_->animation(), &QVariantAnimation::finished, this, [this] {
        overlay_->finish();
        emit transitionFinished();
    });
}

Navigator::~Navigator() = default;

QWidget* Navigator::topPage() const
{
    return pages_.empty() ? nullptr : pages_.back().widget.data();
}

QVariantAnimation* Navigator::runningTransition() const
{
    return overlay_->isRunning() ? overlay_->animation() : nullptr;
}

// Stopping an animation early does not emit its finished signal, so transitionFinished is emitted
// here and not by the handler in the constructor.
void Navigator::finishTransition()
{
    if (overlay_->isRunning()) {
        overlay_->finish();
        emit transitionFinished();
    }
}

// Starts at the parent, so a navigator gets the one around it and not itself.
Navigator* Navigator::of(const QWidget* widget)
{
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(parent)) {
            return navigator;
        }
    }
    return nullptr;
}

void Navigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The overlay is not in the stacked layout, so nothing else resizes it with the navigator.
    overlay_->setGeometry(rect());
}

// Sizes the page and runs its layout now, as a page just added may not have been laid out when its
// snapshot is taken.
void Navigator::layOut(QWidget* page)
{
    page->setGeometry(rect());
    if (QLayout* layout = page->layout()) {
        layout->activate();
    }
}

void Navigator::setPages(std::vector<Page> pages)
{
    // Ends a transition in progress before pages_ changes, so the overlay is free for the next
    // one.
    finishTransition();
    std::erase_if(pages, [](const Page& page) { return page.widget.isNull(); });
    const std::vector<Page> old = std::exchange(pages_, std::move(pages));
    const auto contains = [](const std::vector<Page>& list, const QWidget* widget) {
        return std::any_of(list.begin(), list.end(), [widget](const Page& page) { return page.widget == widget; });
    };

    const Page* oldTop = old.empty() ? nullptr : &old.back();
    const Page* newTop = pages_.empty() ? nullptr : &pages_.back();
    QPixmap leaving;
    const bool topChanges = oldTop && oldTop->widget && newTop && oldTop->widget != newTop->widget;
    // It is a pop when the new top was already in the list and the old top has left it: from A, B
    // to A, B's transition runs in reverse. From A to A, B, or from A to C, the new top's
    // transition runs forward.
    const bool popping = topChanges && contains(old, newTop->widget) && !contains(pages_, oldTop->widget);
    const PageTransition& moving = topChanges ? *(popping ? oldTop : newTop)->transition : PageTransition::of(TransitionType::none);
    const bool animated = topChanges && isVisible() && moving.animates();
    const Page oldTopPage = oldTop ? *oldTop : Page{};
    // Taken before the stack changes, while the old top is still the page shown.
    if (animated) {
        leaving = oldTop->widget->grab();
    }

    for (const Page& page : pages_) {
        if (stack_->indexOf(page.widget) < 0) {
            stack_->addWidget(page.widget);
        }
    }
    if (newTop) {
        stack_->setCurrentWidget(newTop->widget);
    }
    for (const Page& page : old) {
        if (page.widget && !contains(pages_, page.widget)) {
            // removeWidget() leaves the page a child of the navigator, so it is hidden by hand. A
            // kept-alive page stays on as such a child; others are deleted later, since the call
            // may come from an event handler of the page itself.
            stack_->removeWidget(page.widget);
            page.widget->hide();
            if (!page.keepAlive) {
                page.widget->deleteLater();
            }
        }
    }
    if (!animated) {
        return;
    }
    layOut(newTop->widget);
    const QPixmap coming = newTop->widget->grab();
    // The page that is uncovered lies below on a pop; on a push the leaving page does.
    if (popping) {
        overlay_->start(coming, *newTop->transition, leaving, *oldTopPage.transition, true);
    } else {
        overlay_->start(leaving, *oldTopPage.transition, coming, *newTop->transition, false);
    }
}

} // namespace velmora
