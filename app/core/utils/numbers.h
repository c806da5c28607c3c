#pragma once

#include <QString>

namespace velmora {
class AppLocalizations;
}

namespace velmora::helpers {

// A compact count for research points: 1.5M, 2.0K, 1.2B with one decimal from a thousand up;
// below, the shortest text of the number with its decimal part (250 gives "250.0").
QString formatNumber(double value);

// A file size with two decimals in bytes, KB, MB or GB (binary multiples), as the chat's file
// messages and the order's documents show it.
QString formatFileSize(const AppLocalizations& texts, qint64 bytes);

} // namespace velmora::helpers
