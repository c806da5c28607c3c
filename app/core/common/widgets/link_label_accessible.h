#pragma once

class QLabel;

namespace velmora {

// Exposes each link of a rich-text label as a link of its own to screen readers: named by its
// words, placed where it is drawn, focused while the keyboard is on it, pressed as a click on it.
// The label itself stays static text, so a sentence with two links reads as one sentence with two
// links in it.
void exposeLinksToAccessibility(QLabel* label);

// Tells screen readers the keyboard is now on the label's link it selected (its focused link).
void reportFocusedLink(QLabel* label);

} // namespace velmora
