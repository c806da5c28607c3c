#pragma once

#include "core/theme/theme_color.h"

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// Three dots that swell and fade one after the other, one cycle every 1400 ms: "still working".
class PulsingDots final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 1400;

    explicit PulsingDots(qreal dotSize, ThemeColor color, QWidget* parent = nullptr);

    QVariantAnimation& cycle() { return cycle_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal dotSize_;
    ThemeColor color_;
    QVariantAnimation cycle_;
};

} // namespace velmora
