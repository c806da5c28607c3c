#pragma once

#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"

#include <QLabel>

#include <optional>

namespace velmora {

// A text in a style of the text theme and a colour of the theme, which it follows through every
// theme change. Without a colour it takes the window's text colour.
class VLabel : public QLabel {
    Q_OBJECT
public:
    VLabel(const QString& text, const TextStyle& style, std::optional<ThemeColor> color = std::nullopt,
           QWidget* parent = nullptr);

    void setTextStyle(const TextStyle& style);
    void setColor(std::optional<ThemeColor> color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    std::optional<ThemeColor> color_;
    bool applying_ = false;
};

} // namespace velmora
