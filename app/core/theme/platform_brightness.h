#pragma once

#include "core/theme/color_scheme.h"

namespace velmora {

// The brightness the operating system asks of applications, read from the platform's own palette
// (which the application never replaces: its theme goes on its windows): dark when the platform's
// window colour is dark.
Brightness platformBrightness();

} // namespace velmora
