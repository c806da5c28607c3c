#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QAbstractButton>

#include <functional>

namespace velmora {

// The secondary button beside VElevatedButton: the full width it is given, 40 high, a pill outlined
// in the theme's outlined-button border with a semi-bold label (after an optional icon) in its
// foreground colour. Disabled, it is drawn in the disabled content colour.
class VOutlinedButton : public VPressable {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    static constexpr qreal kIconSize = 18;
    static constexpr qreal kIconGap = 8;

    VOutlinedButton(const QString& label, std::function<void()> onPressed, QWidget* parent = nullptr);

    // An icon of the icon font before the label; empty for none.
    void setIconName(const QString& name);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal contentWidth() const;

    std::function<void()> onPressed_;
    QString iconName_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
