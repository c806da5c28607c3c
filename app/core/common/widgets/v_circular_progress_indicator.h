#pragma once

#include "core/theme/theme_color.h"

#include <QWidget>

namespace velmora {

struct VCircularProgressIndicatorOptions {
    qreal radius = 0;
    qreal lineWidth = 0;
    // From 0 to 1; values outside are taken as the nearest end.
    qreal percent = 0;
    ThemeColor progressColor;
    ThemeColor backgroundColor;
    // Shown in the middle of the ring; the indicator takes it.
    QWidget* center = nullptr;
};

// A percentage ring: the whole ring in the background colour and, over it, an arc of the progress
// colour from the top, clockwise, over `percent` of the circle, with flat ends; no animation.
class VCircularProgressIndicator : public QWidget {
    Q_OBJECT
public:
    explicit VCircularProgressIndicator(VCircularProgressIndicatorOptions options, QWidget* parent = nullptr);

    void setPercent(qreal percent);
    // The percent drawn, within [0, 1].
    qreal percent() const { return percent_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VCircularProgressIndicatorOptions options_;
    qreal percent_ = 0;
};

} // namespace velmora
