#pragma once

#include "core/common/widgets/keyboard_focus.h"

#include <QCheckBox>

namespace velmora {

// The check box in the theme's colours: an outlined square, filled with the primary colour and a
// check mark when checked, greyed when disabled, the state layer under the pointer and the focus
// ring from the keyboard. It has no text of its own: its row shows the words, and its accessible
// name says them.
class VCheckBox : public QCheckBox {
    Q_OBJECT
public:
    static constexpr qreal kBox = 18;
    static constexpr qreal kTarget = 32;

    explicit VCheckBox(QWidget* parent = nullptr);

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;

private:
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
