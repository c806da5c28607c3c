#pragma once

#include <QtGlobal>

// The spacing and corner radii of the design, in logical pixels. Components take their own sizes
// from the look they implement; the gaps and corners they choose freely come from here.
namespace velmora::tokens {

inline constexpr qreal spaceXxs = 2;
inline constexpr qreal spaceXs = 4;
inline constexpr qreal spaceSm = 8;
inline constexpr qreal spaceMd = 12;
inline constexpr qreal spaceLg = 16;
inline constexpr qreal spaceXl = 20;
inline constexpr qreal spaceXxl = 24;
inline constexpr qreal spaceXxxl = 32;

inline constexpr qreal radiusSmall = 8;
inline constexpr qreal radiusMedium = 12;
inline constexpr qreal radiusLarge = 16;
inline constexpr qreal radiusPill = 20;

// The keyboard focus ring: its width and its distance from the focused shape.
inline constexpr qreal focusRingWidth = 2;
inline constexpr qreal focusRingGap = 2;

} // namespace velmora::tokens
