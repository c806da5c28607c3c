#include "core/utils/file_names.h"

#include <QRegularExpression>

namespace velmora::helpers {
namespace {

// Explicit marks and embeddings that reorder how a name is displayed.
bool isDirectionMark(char16_t c)
{
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isForbidden(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || isDirectionMark(code)
        || QStringView(u"\\/:*?\"<>|").contains(c);
}

// Windows opens the device, not a file, for these names, with or without an extension.
bool isReservedDeviceName(const QString& name)
{
    static const QRegularExpression reserved(QStringLiteral(R"(^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\..*)?$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

void dropTrailingDotsAndSpaces(QString& name)
{
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace())) {
        name.chop(1);
    }
}

// Cuts whole characters off the end until the UTF-8 form fits.
QString cutToBytes(QString text, qsizetype maxBytes)
{
    while (!text.isEmpty() && text.toUtf8().size() > maxBytes) {
        text.chop(text.back().isLowSurrogate() && text.size() > 1 ? 2 : 1);
    }
    return text;
}

QString capLength(const QString& name)
{
    if (name.toUtf8().size() <= kMaxFileNameBytes) {
        return name;
    }
    // A short extension says what opens the file: keep it whole and shorten the rest.
    constexpr qsizetype kLongestKeptExtension = 16;
    SplitName parts = splitExtension(name);
    if (parts.extension.size() > kLongestKeptExtension) {
        parts = {name, QString()};
    }
    QString base = cutToBytes(parts.base, kMaxFileNameBytes - parts.extension.toUtf8().size());
    dropTrailingDotsAndSpaces(base);
    return (base.isEmpty() ? QStringLiteral("file") : base) + parts.extension;
}

} // namespace

QString safeNameComponent(const QString& name, const QString& fallback)
{
    QString cleaned = name.trimmed();
    for (QChar& c : cleaned) {
        if (isForbidden(c)) {
            c = u'_';
        }
    }
    dropTrailingDotsAndSpaces(cleaned);
    if (cleaned.isEmpty()) {
        return fallback;
    }
    if (isReservedDeviceName(cleaned)) {
        cleaned.prepend(u'_');
    }
    return cleaned;
}

QString sanitizeFileName(const QString& name)
{
    const qsizetype lastSeparator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return capLength(safeNameComponent(name.mid(lastSeparator + 1), QStringLiteral("file")));
}

QString fileExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

SplitName splitExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot names a hidden file, not an extension.
    if (dot <= 0) {
        return {name, QString()};
    }
    return {name.left(dot), name.mid(dot)};
}

} // namespace velmora::helpers
