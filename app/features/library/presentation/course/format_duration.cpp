#include "features/library/presentation/course/format_duration.h"

#include <cmath>
#include <cstdlib>

namespace velmora {

QString formatDuration(double hours)
{
    // A value the server should never send (not a number, or past any real course) reads as none.
    const double rounded = std::isfinite(hours) ? std::round(hours * 60) : 0;
    const long long minutes = std::abs(rounded) < 1e15 ? static_cast<long long>(rounded) : 0;
    const long long whole = minutes / 60;
    const long long rest = ((minutes % 60) + 60) % 60;
    if (whole < 1) {
        return QString::number(rest) + QStringLiteral("m");
    }
    return QString::number(whole) + QStringLiteral("h ") + QString::number(rest) + QStringLiteral("m");
}

} // namespace velmora
