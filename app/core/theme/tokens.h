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

// The widest a page's content stands on a wide window: a form or a short message, a list or a
// text to read, and the widest column (lists of cards and files, step flows).
inline constexpr qreal contentNarrow = 500;
inline constexpr qreal contentMedium = 720;
inline constexpr qreal contentWide = 800;

// The keyboard focus ring: its width and its distance from the focused shape.
inline constexpr qreal focusRingWidth = 2;
inline constexpr qreal focusRingGap = 2;

// How strongly a control shows the pointer over it, a press on it and the keyboard focus on it: the
// opacity of its content colour laid over its shape (the state layer, state_layer.h).
struct StateOpacities {
    qreal hover;
    qreal pressed;
    qreal focus;
};

// Buttons, icons, pills and other small shapes.
inline constexpr StateOpacities controlStates{.hover = 0.08, .pressed = 0.12, .focus = 0.12};
// Rows and other wide areas, whose tint covers much more of the page: half as strong.
inline constexpr StateOpacities rowStates{.hover = 0.04, .pressed = 0.08, .focus = 0.08};

} // namespace velmora::tokens
