/*
 * Works out the extension a download is saved with. A wanted name that already has one is kept;
 * otherwise the name in Content-Disposition is tried, then the suffix the MIME database prefers
 * for the Content-Type. Each result must pass isExtension, so a header can add no more than a dot
 * and eight ASCII letters or digits.
 */
#include "core/services/downloads/server_file_name.h"

#include <QMimeDatabase>
#include <QRegularExpression>

#include <algorithm>

namespace velmora {
namespace {

constexpr qsizetype kLongestExtension = 8;

bool isExtension(const QString& text)
{
    if (text.isEmpty() || text.size() > kLongestExtension) {
        return false;
    }
    // isLetterOrNumber alone accepts letters of every script, hence the bound of 128.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; });
}

QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // Zero is excluded so that a hidden name such as ".profile" has no extension; a name without a
    // dot gives -1 and ends the same way. "a.tar.gz" gives "gz".
    return dot > 0 ? name.mid(dot + 1) : QString();
}

// The file name a Content-Disposition value gives: the RFC 5987 form (charset'language'percent-encoded)
// before the plain one, quoted or not.
QString dispositionName(const QByteArray& disposition)
{
    // Group 1 is the charset and group 2 the encoded name: UTF-8''Th%C3%A8se.pdf gives "UTF-8"
    // and, once decoded, "Thèse.pdf".
    static const QRegularExpression extended(QStringLiteral(R"re((?:^|;)\s*filename\*\s*=\s*([^';]*)'[^']*'([^;]*))re"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Quoted text lands in group 1 and may contain semicolons; unquoted text lands in group 2 and
    // ends at the next one.
    static const QRegularExpression plain(QStringLiteral(R"re((?:^|;)\s*filename\s*=\s*(?:"([^"]*)"|([^;]*)))re"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(disposition);
    if (const auto match = extended.match(text); match.hasMatch()) {
        const QByteArray decoded = QByteArray::fromPercentEncoding(match.captured(2).trimmed().toLatin1());
        return match.captured(1).trimmed().compare(u"utf-8", Qt::CaseInsensitive) == 0 ? QString::fromUtf8(decoded)
                                                                                        : QString::fromLatin1(decoded);
    }
    if (const auto match = plain.match(text); match.hasMatch()) {
        return (match.capturedLength(1) > 0 ? match.captured(1) : match.captured(2)).trimmed();
    }
    return {};
}

} // namespace

bool hasFileExtension(const QString& name)
{
    return isExtension(extensionOf(name));
}

QString serverFileExtension(const QByteArray& contentDisposition, const QByteArray& contentType)
{
    if (const QString named = extensionOf(dispositionName(contentDisposition)); isExtension(named)) {
        return named.toLower();
    }
    // Parameters are cut off: "text/plain; charset=utf-8" becomes "text/plain".
    const QString type = QString::fromLatin1(contentType).section(u';', 0, 0).trimmed().toLower();
    // The generic binary type says nothing about the kind of file, so no suffix is derived from
    // it.
    if (type.isEmpty() || type == u"application/octet-stream") {
        return {};
    }
    const QMimeType mime = QMimeDatabase().mimeTypeForName(type);
    const QString suffix = mime.isValid() ? mime.preferredSuffix() : QString();
    return isExtension(suffix) ? suffix.toLower() : QString();
}

QString withServerExtension(const QString& wantedName, const QByteArray& contentDisposition, const QByteArray& contentType)
{
    if (hasFileExtension(wantedName)) {
        return wantedName;
    }
    const QString extension = serverFileExtension(contentDisposition, contentType);
    return extension.isEmpty() ? wantedName : wantedName + u'.' + extension;
}

} // namespace velmora
