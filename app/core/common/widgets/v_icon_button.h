#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"
#include "core/theme/theme_color.h"
#include "core/theme/tokens.h"

#include <QAbstractButton>

namespace velmora {

// A round button holding one icon: a faint disc under the pointer, the focus ring from the
// keyboard. Its accessible name says what it does.
class VIconButton : public VPressable {
    Q_OBJECT
public:
    // The button is the icon and `padding` around it.
    VIconButton(const QString& iconName, qreal iconSize, ThemeColor color, const QString& accessibleName,
                QWidget* parent = nullptr, qreal padding = tokens::spaceSm);

    void setIconName(const QString& name);
    const QString& iconName() const { return iconName_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName_;
    qreal iconSize_;
    qreal padding_;
    ThemeColor color_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
