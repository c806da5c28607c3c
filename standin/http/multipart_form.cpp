/*
 * Splits a multipart/form-data body into parts and looks them up by name. parse gets the boundary
 * from the content type, walks the body from delimiter to delimiter and gives the bytes between to
 * parsePart. One unreadable part, or no closing delimiter, makes the whole form none. Whether a
 * part has a file name decides if field or files finds it.
 */
#include "http/multipart_form.h"

#include <QList>
#include <QRegularExpression>

namespace velmora::standin {
namespace {

std::optional<QByteArray> boundaryOf(const QByteArray& contentType)
{
    const QList<QByteArray> pieces = contentType.split(';');
    if (pieces.isEmpty() || pieces.first().trimmed().toLower() != "multipart/form-data") {
        return std::nullopt;
    }
    for (const QByteArray& piece : pieces.mid(1)) {
        const QByteArray trimmed = piece.trimmed();
        if (trimmed.toLower().startsWith("boundary=")) {
            // Cut from the piece in its original case, because a boundary is case-sensitive while
            // its parameter name is not.
            QByteArray boundary = trimmed.mid(9);
            if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"')) {
                boundary = boundary.mid(1, boundary.size() - 2);
            }
            // An empty boundary would leave "--" alone as the delimiter, which ordinary content
            // can contain.
            if (!boundary.isEmpty()) {
                return boundary;
            }
        }
    }
    return std::nullopt;
}

// The value of a parameter of a Content-Disposition header (name="x"; filename="y").
std::optional<QString> dispositionParameter(const QByteArray& disposition, const char* key)
{
    // The name must follow the start or a semicolon, so looking for name does not match inside
    // filename="y". The value may contain escaped quotes.
    const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1=\"((?:[^\"\\\\]|\\\\.)*)\"").arg(key));
    const auto match = pattern.match(QString::fromUtf8(disposition));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QString value = match.captured(1);
    // Only escaped quotes are undone; other backslashes stay, so C:\dir\a.txt comes through as
    // sent.
    value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return value;
}

std::optional<MultipartPart> parsePart(const QByteArray& raw)
{
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return std::nullopt;
    }
    MultipartPart part;
    QByteArray disposition;
    for (const QByteArray& line : raw.left(headEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) {
            continue;
        }
        const QByteArray key = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (key == "content-disposition") {
            disposition = value;
        } else if (key == "content-type") {
            part.contentType = value;
        }
    }
    const auto name = dispositionParameter(disposition, "name");
    // A part needs both the form-data type and a name; a missing header leaves disposition empty
    // and fails here.
    if (!disposition.toLower().startsWith("form-data") || !name) {
        return std::nullopt;
    }
    part.name = *name;
    // An empty filename="" still gives a value, so such a part counts as a file and not as a
    // field.
    part.fileName = dispositionParameter(disposition, "filename");
    part.body = raw.mid(headEnd + 4);
    return part;
}

} // namespace

std::optional<MultipartForm> MultipartForm::parse(const QByteArray& contentType, const QByteArray& body)
{
    const auto boundary = boundaryOf(contentType);
    if (!boundary) {
        return std::nullopt;
    }
    const QByteArray delimiter = "--" + *boundary;
    // Anything before the first delimiter is skipped.
    qsizetype position = body.indexOf(delimiter);
    if (position < 0) {
        return std::nullopt;
    }
    MultipartForm form;
    while (true) {
        // At the top of each round position is at the delimiter's first dash; this moves it past
        // the boundary.
        position += delimiter.size();
        if (body.mid(position, 2) == "--") {
            return form; // closing delimiter
        }
        if (body.mid(position, 2) != "\r\n") {
            return std::nullopt;
        }
        position += 2;
        // The line break before a delimiter belongs to the delimiter, so it is searched for too
        // and stays out of the part's body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, position);
        if (next < 0) {
            return std::nullopt;
        }
        auto part = parsePart(body.mid(position, next - position));
        if (!part) {
            return std::nullopt;
        }
        form.parts.push_back(std::move(*part));
        // Skips that line break only: with next at 12, position becomes 14, where the delimiter
        // starts.
        position = next + 2;
    }
}

std::optional<QString> MultipartForm::field(const QString& name) const
{
    // The first match wins when a name repeats, and file parts of the same name are passed over.
    for (const MultipartPart& part : parts) {
        if (part.name == name && !part.fileName) {
            return QString::fromUtf8(part.body);
        }
    }
    return std::nullopt;
}

std::vector<const MultipartPart*> MultipartForm::files(const QString& name) const
{
    std::vector<const MultipartPart*> result;
    for (const MultipartPart& part : parts) {
        if (part.name == name && part.fileName) {
            // The pointers reach into parts, so they hold only while the form lives and its parts
            // are unchanged.
            result.push_back(&part);
        }
    }
    return result;
}

} // namespace velmora::standin
