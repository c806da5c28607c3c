#pragma once

#include "core/theme/app_theme.h"

namespace velmora {

// The brand fill under white text on a course's pictures (the header's badge, a playlist's count):
// the primary colour where it is dark enough for white text, the brand blue's light-theme tone in
// the dark theme, whose own primary is a pale blue.
inline QColor brandFillUnderWhite(const AppTheme& theme)
{
    return theme.isDark() ? theme.custom.brand40 : theme.colors.primary;
}

} // namespace velmora
