/*
 * Measures the top-level window around a widget, not the widget itself; context must not be null.
 */
#include "core/responsive/device_type.h"

#include <QWidget>

namespace velmora {

qreal windowWidth(const QWidget* context)
{
    return context->window()->width();
}

bool isDesktopDevice(const QWidget* context)
{
    return deviceTypeFor(windowWidth(context)) == DeviceType::desktop;
}

} // namespace velmora
