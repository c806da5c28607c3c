#include "core/theme/app_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QResource>
#include <QStringList>

#include <future>

namespace velmora::app_fonts {

namespace {

Q_LOGGING_CATEGORY(lcFonts, "velmora.theme.fonts")

// A compiled-in file's bytes. The fonts are stored uncompressed, so these are the library's own pages:
// the font database and every face drawn read them in place, where a font registered by its path
// would be copied once at registration and again for each face.
QByteArray resourceBytes(const QString& file)
{
    const QResource resource(file);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    }
    return resource.uncompressedData();
}

// Registers the files and gives the family they declare; a file that cannot be read is logged and
// the family's name is still given, so text falls back to the platform font instead of failing.
QString registerFamily(const QStringList& files, const QString& expectedFamily)
{
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFontFromData(resourceBytes(file));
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
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-400-normal.ttf"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-500-normal.ttf"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-600-normal.ttf"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-700-normal.ttf"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-400-italic.ttf"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-500-italic.ttf"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-600-italic.ttf"),
            QStringLiteral(":/fonts/familjen-grotesk/familjen-grotesk-latin-700-italic.ttf"),
        },
        QStringLiteral("Familjen Grotesk"));
    return family;
}

void registerInBackground()
{
    static const std::shared_future<void> registering = std::async(std::launch::async, [] {
        brandFamily();
        iconFamily(IconStyle::outlined);
        iconFamily(IconStyle::filled);
    }).share();
    // Done long before, unless start-up failed at once: the font database must outlive it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { registering.wait(); });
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
    // Each style is decoded once, by the first caller: a decode takes several milliseconds.
    if (style == IconStyle::filled) {
        static const QString filled = registerFamily({QStringLiteral(":/fonts/material-icons/material-icons.ttf")},
                                                     QStringLiteral("Material Icons"));
        return filled;
    }
    static const QString outlined = registerFamily(
        {QStringLiteral(":/fonts/material-icons/material-icons-outlined.ttf")}, QStringLiteral("Material Icons Outlined"));
    return outlined;
}

} // namespace velmora::app_fonts
