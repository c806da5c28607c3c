/*
 * Turns a text style into a QFont, starting from the application's font so that properties not set
 * here carry over.
 */
#include "core/theme/text_theme.h"

#include "core/theme/app_fonts.h"

#include <QGuiApplication>

namespace velmora {

QFont TextStyle::font() const
{
    QFont result = QGuiApplication::font();
    result.setFamilies({app_fonts::brandFamily()});
    // Pixel sizes are whole numbers and must be above zero: 12.5 becomes 13, and 0.3 would round
    // to 0 but is raised to 1.
    result.setPixelSize(qMax(1, qRound(size)));
    result.setWeight(QFont::Weight(weight));
    return result;
}

} // namespace velmora
