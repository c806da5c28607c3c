#pragma once

#include <QString>

namespace velmora {

// The icon (of the icon font) of a report tone or citation style value; any other value has the
// head with a gear.
QString chatOptionIcon(const QString& value);

} // namespace velmora
