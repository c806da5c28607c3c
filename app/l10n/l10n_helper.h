#pragma once

#include "l10n/app_localizations.h"

namespace velmora {

// The texts a widget shows: the table of the root window it sits in, or the English table when it
// sits in none (a widget not yet placed in the window, code with no widget at all).
const AppLocalizations& l10n(const QWidget* widget = nullptr);

} // namespace velmora
