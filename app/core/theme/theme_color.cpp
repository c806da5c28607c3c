/*
 * Turns a colour named by its place in the theme into a concrete one: the stored member pointer
 * tells which of the theme's three colour groups to read, and the stored opacity then scales the
 * alpha of what was found.
 */
#include "core/theme/theme_color.h"

namespace velmora {

QColor withOpacity(QColor color, qreal opacity)
{
    // The factor is clamped, the colour's own alpha is kept in the product: 0.5 on a colour at
    // alpha 0.5 gives 0.25.
    color.setAlphaF(color.alphaF() * qBound(0.0, opacity, 1.0));
    return color;
}

ThemeColor ThemeColor::withOpacity(qreal opacity) const
{
    ThemeColor faded = *this;
    // Repeated calls multiply: 0.5 and then 0.4 leaves 0.2. Clamping waits until resolve.
    faded.opacity_ *= opacity;
    return faded;
}

QColor ThemeColor::resolve(const AppTheme& theme) const
{
    const QColor base = std::visit(
        [&theme](auto member) -> QColor {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, QColor ColorScheme::*>) {
                return theme.colors.*member;
            } else if constexpr (std::is_same_v<Member, QColor CustomColors::*>) {
                return theme.custom.*member;
            } else {
                return theme.components.*member;
            }
        },
        source_);
    // The namespace must be spelled out, since inside the class the plain name finds the member
    // function.
    return opacity_ == 1 ? base : velmora::withOpacity(base, opacity_);
}

} // namespace velmora
