#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

struct AppTheme;

// The application's own pictures (app/assets/logo, images, svgs) are drawn with the light theme's
// colours. This gives a picture's SVG text with each of those colours replaced by the same role of
// `theme`, so a picture follows the theme in effect. Empty when the resource cannot be read.
QByteArray themedSvg(const QString& resourcePath, const AppTheme& theme);

} // namespace velmora
