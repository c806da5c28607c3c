#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"
#include "core/theme/theme_color.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace velmora {

class VLoader;

enum class VElevatedButtonIconPosition { start, end };

struct VElevatedButtonStyle {
    // An icon of the icon font beside the label.
    QString icon;
    VElevatedButtonIconPosition iconPosition = VElevatedButtonIconPosition::start;
    // The theme's primary colour when none.
    std::optional<ThemeColor> backgroundColor;
    // Label and icon, enabled and disabled alike; the button's white when none.
    std::optional<ThemeColor> foregroundColor;
    // Corner radius; the pill (half the height) when none.
    std::optional<qreal> radius;
    // Between the icon and the label; kIconGap when none.
    std::optional<qreal> iconGap;
    // The icon's size; kIconSize when none.
    std::optional<qreal> iconSize;
};

// The primary button: the full width it is given, 40 high, a pill (or a box with the style's radius)
// of the background colour with a semi-bold label and an optional icon 10 from it, the pair centred. Without an action
// it is disabled, greyed out in the text colour, and runs nothing; while loading it shows a small
// spinner in place of its label over its background at half opacity, and runs nothing either.
class VElevatedButton : public VPressable {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr qreal kRadius = 20;
    static constexpr qreal kIconGap = 10;
    static constexpr qreal kIconSize = 18;

    VElevatedButton(const QString& label, std::function<void()> onPressed, VElevatedButtonStyle style = {},
                    QWidget* parent = nullptr);

    // None disables the button.
    void setOnPressed(std::function<void()> onPressed);
    void setLoading(bool loading);
    bool isLoading() const { return loading_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the label and the icon (empty without one) are drawn.
    QRectF labelRect() const;
    QRectF iconRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Enter presses it, as Space does.

private:
    void updateEnabled();
    qreal contentWidth() const;
    qreal radius() const { return style_.radius.value_or(kRadius); }
    qreal iconGap() const { return style_.iconGap.value_or(kIconGap); }
    qreal iconSize() const { return style_.iconSize.value_or(kIconSize); }

    std::function<void()> onPressed_;
    VElevatedButtonStyle style_;
    bool loading_ = false;
    VLoader* loader_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
