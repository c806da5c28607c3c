#pragma once

#include "core/common/widgets/keyboard_focus.h"

#include <QAbstractButton>

#include <functional>

namespace velmora {

// The secondary button beside VElevatedButton: the full width it is given, 40 high, a pill outlined
// in the theme's outlined-button border with a semi-bold label in its foreground colour.
class VOutlinedButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    VOutlinedButton(const QString& label, std::function<void()> onPressed, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void()> onPressed_;
    KeyboardFocus keyboardFocus_;
};

} // namespace velmora
