#pragma once

class QWidget;

namespace velmora {

// The slideshow's top overlays fade from the media black at 80 % down to clear, so white text and
// controls read over any picture.
void paintTopShade(QWidget& widget);

} // namespace velmora
