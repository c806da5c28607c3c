#pragma once

#include "core/theme/theme_color.h"

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// Two dots chasing each other round a turning circle, growing and shrinking in turn, one cycle
// every 2 seconds: the wait of the usage page. Hidden from screen readers, which hear the page busy.
class ChasingDots final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 2000;

    ChasingDots(qreal size, ThemeColor color, QWidget* parent = nullptr);

    QVariantAnimation& cycle() { return cycle_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal size_;
    ThemeColor color_;
    QVariantAnimation cycle_;
};

} // namespace velmora
