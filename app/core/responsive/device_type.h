#pragma once

#include <QtGlobal>

class QWidget;

namespace velmora {

// The two layouts every screen has: one for narrow windows, one for wide ones.
enum class DeviceType { mobile, desktop };

// The one breakpoint of the application: a window at least this wide (logical pixels) is a desktop
// window. The height plays no part.
inline constexpr qreal kDesktopBreakpoint = 800;

constexpr DeviceType deviceTypeFor(qreal windowWidth)
{
    return windowWidth >= kDesktopBreakpoint ? DeviceType::desktop : DeviceType::mobile;
}

// The width of the window `context` sits in (its own width when it is a window).
qreal windowWidth(const QWidget* context);

// True when the window `context` sits in is at least 800 wide.
bool isDesktopDevice(const QWidget* context);

} // namespace velmora
