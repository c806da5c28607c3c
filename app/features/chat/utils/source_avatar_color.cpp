/*
 * Chooses a badge's fill by number, and the text colour that contrasts more with a given fill.
 */
#include "features/chat/utils/source_avatar_color.h"

#include "core/theme/contrast.h"

#include <array>

namespace velmora {
namespace {

constexpr std::array<QRgb, 8> kBadges{
    0xFF2196F3, // blue
    0xFF4CAF50, // green
    0xFFFF9800, // orange
    0xFF9C27B0, // purple
    0xFFF44336, // red
    0xFF009688, // teal
    0xFF3F51B5, // indigo
    0xFFE91E63, // pink
};

} // namespace

QColor getSourceAvatarColor(int index)
{
    const int count = int(kBadges.size());
    // The remainder of a negative index is negative in C++, so count is added and the remainder
    // taken again: -1 gives 7, pink, and 9 gives 1, green.
    return QColor::fromRgba(kBadges[std::size_t(((index % count) + count) % count)]);
}

QColor sourceBadgeTextColor(const QColor& fill)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // Equal contrast gives white.
    return contrastRatio(white, fill) >= contrastRatio(black, fill) ? white : black;
}

} // namespace velmora
