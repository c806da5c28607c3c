#pragma once

#include "core/common/widgets/keyboard_focus.h"

#include <QRadioButton>

namespace velmora {

// A radio option in the theme's colours: a ring in the primary colour with a dot when chosen, in the
// on-surface-variant colour otherwise, then its label in the body-large style; the state layer
// around the ring under the pointer, the focus ring from the keyboard. A press on the label chooses
// it too.
class VRadioButton : public QRadioButton {
    Q_OBJECT
public:
    static constexpr qreal kRing = 20;
    static constexpr qreal kTarget = 40;
    static constexpr qreal kLabelGap = 4;

    explicit VRadioButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;

private:
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
