#pragma once

#include "core/error/failure.h"

namespace velmora {

class AppLocalizations;

// The longest server refusal shown whole, in UTF-16 units: a longer one is cut to fit, with "…".
inline constexpr qsizetype kLongestShownRefusal = 300;

// The sentence a person reads for a failure, in the table's language: a server's refusal in the
// server's own words (the table's "unknown error" when it gave none; cut between whole characters
// past kLongestShownRefusal), every other kind the table's sentence for it. Screens show nothing else
// of a failure.
//
//   status->setText(failureText(failure->failure, l10n(this)));
QString failureText(const Failure& failure, const AppLocalizations& texts);

} // namespace velmora
