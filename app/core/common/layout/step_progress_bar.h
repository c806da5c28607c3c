#pragma once

#include "core/theme/theme_color.h"

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// The wizard's progress bar: a track and a fill from the left over `value` of it. A new value is
// reached over 300 ms; the first one is shown at once.
class StepProgressBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMoveMs = 300;

    StepProgressBar(int height, qreal radius, ThemeColor fill, QWidget* parent = nullptr);

    void setValue(qreal value);
    // The value reached at the end of a move.
    qreal value() const { return target_; }
    // The value drawn now.
    qreal shownValue() const { return shown_; }
    QVariantAnimation& move() { return move_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    ThemeColor fill_;
    bool hasValue_ = false;
    qreal target_ = 0;
    qreal shown_ = 0;
    QVariantAnimation move_;
};

} // namespace velmora
