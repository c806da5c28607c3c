#pragma once

#include <QColor>

namespace velmora {

// `hue` as text on `background`: the same hue, darkened on a light background or lightened on a
// dark one, just enough to reach `ratio` of contrast (WCAG); unchanged when it already does.
QColor readableTone(const QColor& hue, const QColor& background, qreal ratio = 4.5);

} // namespace velmora
