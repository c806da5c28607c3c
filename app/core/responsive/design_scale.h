#pragma once

#include <QSizeF>

class QWidget;

namespace velmora {

// The design size the screens were drawn at. A design unit is the window width divided by the
// design width; a size or text size given in design units is multiplied by it. It changes whenever
// the window is resized (see WindowSizeWatcher).
inline constexpr QSizeF kDesignSize{375, 812};

constexpr qreal designUnitFor(qreal windowWidth)
{
    return windowWidth / kDesignSize.width();
}

// One design unit in the window `context` sits in.
qreal designUnit(const QWidget* context);

// `units` design units, in logical pixels, in the window `context` sits in.
qreal designUnits(const QWidget* context, qreal units);

} // namespace velmora
