/*
 * Turns a name sent with an upload into a plain file name in fixed steps: last component,
 * forbidden characters, ends, reserved names, length. Each step works on the result of the one
 * before, so their order matters.
 */
#include "files/uploaded_file_name.h"

#include <QRegularExpression>

namespace velmora::standin {
namespace {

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

bool isReservedDeviceName(const QString& name)
{
    // Matches com1 and NUL.txt, but not COM10 or console.
    static const QRegularExpression reserved(QStringLiteral(R"(^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\..*)?$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

bool isDotOrSpace(QChar c)
{
    return c == u'.' || c.isSpace();
}

void dropDotsAndSpacesAtTheEnds(QString& name)
{
    qsizetype first = 0;
    while (first < name.size() && isDotOrSpace(name[first])) {
        ++first;
    }
    qsizetype end = name.size();
    while (end > first && isDotOrSpace(name[end - 1])) {
        --end;
    }
    name = name.mid(first, end - first);
}

// Whole characters off the end until the UTF-8 form fits.
QString cutToBytes(QString text, qsizetype maxBytes)
{
    while (!text.isEmpty() && text.toUtf8().size() > maxBytes) {
        // A character outside the basic plane takes two UTF-16 units; both go, so no half of it is
        // left.
        text.chop(text.back().isLowSurrogate() && text.size() > 1 ? 2 : 1);
    }
    return text;
}

QString capLength(const QString& name)
{
    if (name.toUtf8().size() <= kMaxUploadedNameBytes) {
        return name;
    }
    // A short extension says what opens the file: it stays whole and the rest is shortened.
    constexpr qsizetype kLongestKeptExtension = 16;
    // The 16 includes the dot. A dot in first place starts no extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 && name.size() - dot <= kLongestKeptExtension ? name.mid(dot) : QString();
    QString base = cutToBytes(name.left(name.size() - extension.size()), kMaxUploadedNameBytes - extension.toUtf8().size());
    // The cut may leave a space or dot just before the extension.
    dropDotsAndSpacesAtTheEnds(base);
    return (base.isEmpty() ? QStringLiteral("file") : base) + extension;
}

} // namespace

QString uploadedFileName(const QString& sentName)
{
    // Without a separator this is -1, and mid(0) keeps the whole name.
    const qsizetype lastSeparator = std::max(sentName.lastIndexOf(u'/'), sentName.lastIndexOf(u'\\'));
    QString name = sentName.mid(lastSeparator + 1).trimmed();
    for (QChar& c : name) {
        if (isForbidden(c)) {
            c = u'_';
        }
    }
    dropDotsAndSpacesAtTheEnds(name);
    if (name.isEmpty()) {
        return QStringLiteral("file");
    }
    // Checked after the ends are stripped, so "CON." is caught as "CON", and before the length
    // cap, because the underscore adds a byte.
    if (isReservedDeviceName(name)) {
        name.prepend(u'_');
    }
    return capLength(name);
}

} // namespace velmora::standin
