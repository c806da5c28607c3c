#pragma once

namespace velmora {

// How a signed-in route's page comes and goes: a slide up from the bottom, a fade, at once, or a
// horizontal slide that also moves the page it covers.
enum class TransitionType { modal, fade, none, slide };

} // namespace velmora
