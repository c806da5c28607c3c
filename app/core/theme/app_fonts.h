#pragma once

#include <QString>

namespace velmora {

enum class IconStyle { outlined, filled };

// The font families compiled into the application (app/assets/fonts). Each family is registered
// with the font database once, on its first use.
namespace app_fonts {

// Registers every family on a worker thread: decoding them takes tens of milliseconds that start-up
// spends waiting for the stored session meanwhile. A first use before the worker is done waits for
// that family only.
void registerInBackground();

// Familjen Grotesk, the brand family of the text theme.
QString brandFamily();

// Makes the brand family the application's font, so the texts no style sets (a field's typed
// text, a standard control's label) are set in it too, at the platform's size.
void useBrandFamilyEverywhere();

// The icon font of a style: Material Icons (filled) or Material Icons Outlined.
QString iconFamily(IconStyle style);

} // namespace app_fonts

} // namespace velmora
