/*
 * Adds up wheel turns made while the view stands at its start and runs the refresh once they reach
 * the full pull. Every change goes through `setPull`, which keeps the sum, the release timer and
 * the disc in step.
 */
#include "features/chat/presentation/widgets/wheel_pull_refresh.h"

#include "core/common/widgets/pull_to_refresh_indicator.h"
#include "core/theme/tokens.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace velmora {

namespace {

constexpr int kReleaseMs = 600;

} // namespace

WheelPullRefresh::WheelPullRefresh(QAbstractScrollArea* view, std::function<void()> onRefresh)
    : QObject(view), view_(view), onRefresh_(std::move(onRefresh)), indicator_(new PullToRefreshIndicator(view))
{
    release_.setSingleShot(true);
    release_.setInterval(kReleaseMs);
    connect(&release_, &QTimer::timeout, this, [this] { setPull(0); });
    view_->viewport()->installEventFilter(this);
}

bool WheelPullRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        const QScrollBar* bar = view_->verticalScrollBar();
        // A usual notch is 120, so three reach 360. The event stops here while pulling; other
        // turns drop the pull and go on to the view.
        if (delta > 0 && bar->value() == bar->minimum()) {
            setPull(pull_ + delta);
            return true;
        }
        setPull(0);
    }
    return QObject::eventFilter(watched, event);
}

void WheelPullRefresh::setPull(int pull)
{
    const bool full = pull >= kPullToRefresh;
    pull_ = full ? 0 : pull;
    // Starting a running timer restarts it, so the pull lets go 600 ms after its last turn, not
    // its first.
    pull_ > 0 ? release_.start() : release_.stop();
    indicator_->setProgress(qreal(pull_) / kPullToRefresh);
    indicator_->move((view_->width() - PullToRefreshIndicator::kSize) / 2, int(tokens::spaceLg));
    indicator_->raise();
    // Runs last, with the pull already back at 0, so the next turn starts a new one.
    if (full) {
        onRefresh_();
    }
}

} // namespace velmora
