/*
 * Turns design units into logical pixels using the current window width: at 750 wide, 10 units
 * give 20.
 */
#include "core/responsive/design_scale.h"

#include "core/responsive/device_type.h"

namespace velmora {

qreal designUnit(const QWidget* context)
{
    return designUnitFor(windowWidth(context));
}

qreal designUnits(const QWidget* context, qreal units)
{
    return units * designUnit(context);
}

} // namespace velmora
