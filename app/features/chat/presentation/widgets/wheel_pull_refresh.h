#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QAbstractScrollArea;

namespace velmora {

class PullToRefreshIndicator;

// Pull to refresh for a scroll view of widgets: the wheel turned toward the start while the view
// stands at its start pulls, shown by the refresh disc at the top; a full pull runs `onRefresh`,
// a pull left short lets go after a moment.
class WheelPullRefresh final : public QObject {
    Q_OBJECT
public:
    // As far as the painted lists pull: three notches of a wheel.
    static constexpr int kPullToRefresh = 360;

    WheelPullRefresh(QAbstractScrollArea* view, std::function<void()> onRefresh);

    PullToRefreshIndicator* indicator() const { return indicator_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPull(int pull);

    QAbstractScrollArea* view_;
    std::function<void()> onRefresh_;
    PullToRefreshIndicator* indicator_;
    QTimer release_;
    int pull_ = 0;
};

} // namespace velmora
