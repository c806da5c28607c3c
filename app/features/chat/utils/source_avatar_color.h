#pragma once

#include <QColor>

namespace velmora {

// The badge colour of a numbered web source: eight colours in turn (blue, green, orange, purple,
// red, teal, indigo, pink, each at its 500 shade), so the ninth source has the first one's colour.
// Any integer gives a colour; a negative one counts back from the end.
QColor getSourceAvatarColor(int index);

// The colour a badge's number is written in over `fill`: white or black, whichever reads more
// strongly, since some of the badge colours are too light for white text.
QColor sourceBadgeTextColor(const QColor& fill);

} // namespace velmora
