#pragma once

#include <QString>

#include <optional>

namespace velmora {
class AppLocalizations;
}

namespace velmora::helpers {

// The label of an academic level key ("undergraduate", "masters", "phd", "professional") in the
// given texts; none for no key or a key the application does not know.
std::optional<QString> getAcademicLevelTitle(const AppLocalizations& texts, const std::optional<QString>& key);

} // namespace velmora::helpers
