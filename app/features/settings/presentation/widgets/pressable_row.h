#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QAbstractButton>

#include <functional>

namespace velmora {

// A row of views that acts as one button: a press, or Space or Enter with the keyboard focus, runs
// its action; the pointer's hover and a press tint it, the keyboard focus shows as a ring. The row's
// views, laid out by the subclass, take neither presses nor hover (call passPointerThrough once
// they are made); they keep their own text colours.
class PressableRow : public VPressable {
    Q_OBJECT
public:
    PressableRow(qreal radius, std::function<void()> onPressed, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void passPointerThrough();

    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
