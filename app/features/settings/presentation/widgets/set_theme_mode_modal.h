#pragma once

#include "core/common/providers/theme_provider.h"
#include "features/settings/presentation/widgets/settings_sheet.h"

namespace velmora {

class AppLocalizations;

// How the settings name a theme mode: "System default", "Off" (light) or "On" (dark).
QString themeModeLabel(ThemeMode mode, const AppLocalizations& texts);

// The theme sheet: "Dark Mode" over the three modes, the current one marked. A press sets the mode
// (the window follows as soon as the provider tells it), and the sheet closes.
class SetThemeModeModal final : public SettingsSheet {
    Q_OBJECT
public:
    SetThemeModeModal(ThemeProvider& theme, const AppLocalizations& texts, QWidget* parent = nullptr);
};

} // namespace velmora
