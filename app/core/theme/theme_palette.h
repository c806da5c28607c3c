#pragma once

#include <QPalette>

namespace velmora {

struct AppTheme;

// The theme as Qt's palette, for the standard widgets and for every text drawn in the window's
// default colour.
QPalette themePalette(const AppTheme& theme);

} // namespace velmora
