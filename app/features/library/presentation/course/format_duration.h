#pragma once

#include <QString>

namespace velmora {

// A completion time given in hours as a video's duration pill writes it: the minutes rounded to the
// nearest whole one (a half away from zero), then "45m" under an hour, else "2h 45m".
QString formatDuration(double hours);

} // namespace velmora
