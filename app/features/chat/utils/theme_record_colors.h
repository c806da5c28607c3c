#pragma once

#include "core/common/entity/theme_colors.h"
#include "core/theme/app_theme.h"

namespace velmora {

// The colours a record chooses from (an agent's colour), taken from the theme in effect.
inline ThemeColors recordColorsOf(const AppTheme& theme)
{
    return {.primary = theme.colors.primary,
            .onPrimary = theme.colors.onPrimary,
            .status = StatusColors{.success = theme.custom.success, .warning = theme.custom.warning, .accent = theme.custom.accent}};
}

} // namespace velmora
