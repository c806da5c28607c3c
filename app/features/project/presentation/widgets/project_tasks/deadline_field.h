#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

namespace velmora {

class VIcon;
class VLabel;

// The add-task form's deadline box: the chosen day or the invitation to choose one, a calendar icon
// at its end, in an outlined box; a press (or Space or Enter) opens the caller's calendar.
class DeadlineField final : public VPressable {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr qreal kRadius = 8;

    explicit DeadlineField(QWidget* parent = nullptr);

    void setText(const QString& text);
    VLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VLabel* label_;
    VIcon* icon_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
