#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace velmora {

struct VUnderlinedTextStyle {
    TextStyle text;
    // The text's colour; the window's text colour when none.
    std::optional<ThemeColor> color;
    // The underline's colour; the theme's primary colour when none.
    std::optional<ThemeColor> decorationColor;
};

// A tappable text underlined by a 1-pixel line along its bottom edge, centred on it and as wide as
// the text or 15 pixels per UTF-16 unit of it, whichever is narrower. A click, Enter or Space runs
// `onTap`.
class VUnderlinedText : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kBarWidthPerUnit = 15;

    VUnderlinedText(const QString& text, std::function<void()> onTap, VUnderlinedTextStyle style,
                    QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }

    // The line drawn under the text, in the widget's coordinates.
    QRectF underline() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString text_;
    std::function<void()> onTap_;
    VUnderlinedTextStyle style_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
