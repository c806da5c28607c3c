/*
 * Classes the palette's window colour by its HSL lightness: below 0.5 is dark, exactly 0.5 is
 * already light.
 */
#include "core/theme/platform_brightness.h"

#include <QGuiApplication>
#include <QPalette>

namespace velmora {

Brightness platformBrightness()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightnessF() < 0.5 ? Brightness::dark : Brightness::light;
}

} // namespace velmora
