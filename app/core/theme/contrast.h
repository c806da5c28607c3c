#pragma once

#include <QColor>

namespace velmora {

// The WCAG contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
qreal contrastRatio(const QColor& a, const QColor& b);

// The least contrast a text needs against what stands behind it: 4.5, or 3 for large text
// (24 px, or 18.66 px at bold weight and heavier).
qreal requiredContrast(qreal pixelSize, int weight);

// `color` laid over the opaque `background` at its own alpha.
QColor over(const QColor& color, const QColor& background);

} // namespace velmora
