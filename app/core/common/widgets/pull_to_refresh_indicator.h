#pragma once

#include <QWidget>

namespace velmora {

// What a pull past the start of a list shows: a small raised disc whose ring fills as the pull
// grows, around a refresh arrow turned by it.
class PullToRefreshIndicator final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    explicit PullToRefreshIndicator(QWidget* parent = nullptr);

    // From 0 (hidden) to 1 (the refresh starts).
    void setProgress(qreal progress);
    qreal progress() const { return progress_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    qreal progress_ = 0;
};

} // namespace velmora
