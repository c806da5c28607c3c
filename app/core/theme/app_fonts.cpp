#include "core/theme/app_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStringList>

namespace velmora::app_fonts {

namespace {

Q_LOGGING_CATEGORY(lcFonts, "velmora.theme.fonts")

// Registers the files and gives the family they declare; a file that cannot be read is logged and
// the family's name is still given, so text falls back to the platform font instead of failing.
QString registerFamily(const QStringList& files, const QString& expectedFamily)
{
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            qCWarning(lcFonts).noquote() << "Cannot load the font " + file;
        }
    }
    return expectedFamily;
}

} // namespace

QString brandFamily()
{
    static const QString family = registerFamily(
        {
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-400-normal.woff2"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-500-normal.woff2"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-600-normal.woff2"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-700-normal.woff2"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-400-italic.woff2"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-500-italic.woff2"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-600-italic.woff2"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-700-italic.woff2"),
        },
        QStringLiteral("Familjen Grotesk"));
    return family;
}

void useBrandFamilyEverywhere()
{
    QFont font = QGuiApplication::font();
    if (!font.families().startsWith(brandFamily())) {
        font.setFamilies({brandFamily()});
        QGuiApplication::setFont(font);
    }
}

QString iconFamily(IconStyle style)
{
    // Each style is decoded on its first use only: a decode takes several milliseconds.
    if (style == IconStyle::filled) {
        static const QString filled = registerFamily({QStringLiteral(":/fonts/material-icons/material-icons.woff2")},
                                                     QStringLiteral("Material Icons"));
        return filled;
    }
    static const QString outlined = registerFamily(
        {QStringLiteral(":/fonts/material-icons/material-icons-outlined.woff2")}, QStringLiteral("Material Icons Outlined"));
    return outlined;
}

} // namespace velmora::app_fonts
