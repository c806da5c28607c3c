#pragma once

#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

namespace velmora {

// A row sliding into its place: a picture of the row laid over it, rising from 30 % of its height
// below while it fades in, eased out. It fills its own rect with the page's surface, so a tick
// repaints the row's rect alone; it goes when done, or at once when `row` changes size or goes.
class RowEntrance final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRise = 0.3;

    RowEntrance(QWidget* row, std::chrono::milliseconds duration);

    QVariantAnimation& animation() { return animation_; }
    // How far in the entrance is, 0 to 1, eased.
    qreal progress() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> row_;
    QPixmap picture_;
    QVariantAnimation animation_;
};

} // namespace velmora
