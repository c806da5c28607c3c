#pragma once

#include <QString>

namespace velmora {

enum class IconStyle { outlined, filled };

// The font families compiled into the application (app/assets/fonts). Each family is registered
// with the font database once, on its first use.
namespace app_fonts {

// Familjen Grotesk, the brand family of the text theme.
QString brandFamily();

// The icon font of a style: Material Icons (filled) or Material Icons Outlined.
QString iconFamily(IconStyle style);

} // namespace app_fonts

} // namespace velmora
