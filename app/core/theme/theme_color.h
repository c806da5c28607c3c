#pragma once

#include "core/theme/app_theme.h"

#include <variant>

namespace velmora {

// A colour named by its place in the theme (a colour role, a status colour or a component colour),
// optionally at a fraction of its opacity. It is resolved against the theme in effect each time it
// is drawn, so it follows a theme change, the animated one included.
class ThemeColor {
public:
    ThemeColor(QColor ColorScheme::*role) : source_(role) {}
    ThemeColor(QColor CustomColors::*status) : source_(status) {}
    ThemeColor(QColor ComponentColors::*component) : source_(component) {}

    // The same colour with its alpha multiplied by `opacity` (0 to 1).
    ThemeColor withOpacity(qreal opacity) const;

    QColor resolve(const AppTheme& theme) const;

private:
    std::variant<QColor ColorScheme::*, QColor CustomColors::*, QColor ComponentColors::*> source_;
    qreal opacity_ = 1;
};

// `color` with its alpha multiplied by `opacity`.
QColor withOpacity(QColor color, qreal opacity);

} // namespace velmora
