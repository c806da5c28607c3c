#pragma once

#include "core/theme/app_fonts.h"

#include <QColor>
#include <QIcon>
#include <QString>

class QPainter;
class QRectF;

namespace velmora {

// The one way to draw an icon in the application: a glyph of the icon font, named as the font names
// it ("visibility", "refresh", "wifi_off", ...), `size` logical pixels high, in `color`. The icon is
// drawn sharp at any size and pixel ratio; in the disabled mode it is drawn at 38 % opacity.
// Components that paint themselves resolve their colour from the theme in effect each time they
// draw, so their icons follow a theme change. A name the font does not know draws nothing (and is
// logged once), never the name's letters.
QIcon icon(const QString& name, qreal size, const QColor& color, IconStyle style = IconStyle::outlined);

// Whether the icon font of `style` has a glyph of that name.
bool hasIcon(const QString& name, IconStyle style = IconStyle::outlined);

} // namespace velmora
