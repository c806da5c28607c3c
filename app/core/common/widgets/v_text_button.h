#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"

#include <QAbstractButton>
#include <QMargins>

#include <functional>
#include <optional>

namespace velmora {

enum class VTextButtonIconPosition { start, end };

// The caller's look for a text button; what it leaves out is the theme's text-button look.
struct VTextButtonStyle {
    std::optional<ThemeColor> foregroundColor;
    std::optional<TextStyle> textStyle;
    std::optional<QMargins> padding;
};

struct VTextButtonOptions {
    // An icon of the icon font beside the label, 5 from it; with an icon the row spans the width it
    // is given, placed by `alignment`.
    QString icon;
    VTextButtonIconPosition iconPosition = VTextButtonIconPosition::start;
    Qt::Alignment alignment = Qt::AlignLeft;
    VTextButtonStyle style;
};

// A flat text button in the primary colour. It never shows a hover or press tint; the pointer turns
// to a hand over it and the keyboard focus shows as a ring. Without an action it is disabled.
class VTextButton : public VPressable {
    Q_OBJECT
public:
    static constexpr qreal kIconGap = 5;
    static constexpr qreal kRadius = 8;

    VTextButton(const QString& label, std::function<void()> onPressed, VTextButtonOptions options = {},
                QWidget* parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);
    // Another icon of the icon font (a toggle's two states).
    void setIconName(const QString& name);
    const QString& iconName() const { return options_.icon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins padding() const;
    qreal iconSize() const;
    qreal contentWidth() const;

    std::function<void()> onPressed_;
    VTextButtonOptions options_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
