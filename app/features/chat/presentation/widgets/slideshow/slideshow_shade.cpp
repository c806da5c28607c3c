/*
 * Paints a vertical fade over a whole widget. It opens its own painter on that widget, so it has
 * to be called from the widget's paintEvent, with no other painter active on it.
 */
#include "features/chat/presentation/widgets/slideshow/slideshow_shade.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace velmora {

void paintTopShade(QWidget& widget)
{
    const QColor black = appTheme(&widget).components.mediaBackground;
    QPainter painter(&widget);
    QLinearGradient shade(0, 0, 0, widget.height());
    shade.setColorAt(0, withOpacity(black, 0.8));
    shade.setColorAt(0.5, withOpacity(black, 0.4));
    shade.setColorAt(1, withOpacity(black, 0));
    painter.fillRect(widget.rect(), shade);
}

} // namespace velmora
