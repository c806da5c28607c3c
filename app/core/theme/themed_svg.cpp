/*
 * Recolours an SVG by exchanging colour codes in its text, without parsing the XML. readResource
 * supplies the file's text from a cache, and themedSvg scans it for '#', compares the seven
 * characters found there with the light theme's values and writes the matching role of the wanted
 * theme. Only colours written as six hex digits can match.
 */
#include "core/theme/themed_svg.h"

#include "core/theme/app_theme.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>

#include <utility>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcPictures, "velmora.theme.pictures")

QByteArray hex(const QColor& color)
{
    // HexRgb leaves out the alpha, so the result is always '#' and six digits, in upper case to
    // match the scanned text.
    return color.name(QColor::HexRgb).toUpper().toLatin1();
}

QByteArray readResource(const QString& path)
{
    // Entries stay for the life of the process. A failed read is not stored, so the next call
    // tries the file again and logs again.
    static QHash<QString, QByteArray> cache;
    if (const auto found = cache.constFind(path); found != cache.cend()) {
        return *found;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPictures).noquote() << "Cannot read the picture " + path;
        return {};
    }
    const QByteArray text = file.readAll();
    cache.insert(path, text);
    return text;
}

} // namespace

QByteArray themedSvg(const QString& resourcePath, const AppTheme& theme)
{
    QByteArray text = readResource(resourcePath);
    // Covers both an unreadable file and an empty one.
    if (text.isEmpty()) {
        return text;
    }
    static const AppTheme design = AppTheme::light();
    // The roles the pictures are drawn with, each written once in its light value.
    const std::pair<QColor, QColor> roles[] = {
        {design.colors.primary, theme.colors.primary},
        {design.colors.primaryContainer, theme.colors.primaryContainer},
        {design.colors.onPrimaryContainer, theme.colors.onPrimaryContainer},
        {design.colors.surface, theme.colors.surface},
        {design.colors.surfaceContainer, theme.colors.surfaceContainer},
        {design.colors.surfaceContainerHighest, theme.colors.surfaceContainerHighest},
        {design.colors.outlineVariant, theme.colors.outlineVariant},
        {design.colors.onSurface, theme.colors.onSurface},
        {design.colors.onSurfaceVariant, theme.colors.onSurfaceVariant},
        {design.colors.error, theme.colors.error},
        {design.custom.success, theme.custom.success},
        {design.custom.accent, theme.custom.accent},
    };
    // Replaced in one pass over the text, so a colour written by an earlier replacement is never
    // replaced again.
    QByteArray result;
    // A replacement is as long as the code it replaces, seven characters, so the result has
    // exactly the length of the source.
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype hash = text.indexOf('#', at);
        // With no '#' left, or fewer than six characters after it, no full colour code can follow,
        // so the rest is copied as it stands.
        if (hash < 0 || hash + 7 > text.size()) {
            result.append(text.mid(at));
            break;
        }
        result.append(text.mid(at, hash - at));
        const QByteArray written = text.mid(hash, 7).toUpper();
        // Keeps the original spelling for anything that matches no role. In url(#shade1) the seven
        // characters #shade1 are looked up, not found and copied unchanged.
        QByteArray replacement = text.mid(hash, 7);
        for (const auto& [from, to] : roles) {
            if (written == hex(from)) {
                replacement = hex(to);
                // The first match wins: if two roles share a light value, the one listed earlier
                // decides the new colour.
                break;
            }
        }
        result.append(replacement);
        at = hash + 7;
    }
    return result;
}

} // namespace velmora
