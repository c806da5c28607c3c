#pragma once

#include "core/common/widgets/keyboard_focus.h"

#include <QCheckBox>

namespace velmora {

// An on/off switch: a pill track, primary when on, with its round thumb at the end it points to. A
// check box underneath, so Space toggles it and a screen reader hears a check box and its state.
class ChatSwitch final : public QCheckBox {
    Q_OBJECT
public:
    explicit ChatSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {44, 26}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

private:
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
