/*
 * Turns the bytes of a settings file into a hash of keys and values, or into the first error
 * found. readEnvFile checks that the file exists, opens and has content; parseEnv decodes the
 * bytes and walks the lines, leaving each value to readValue. An error gains context on its way
 * out: readValue gives the reason, parseEnv adds the line and readEnvFile the path.
 */
#include "core/config/env_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace velmora {

namespace {

bool isValidKey(const QString& key)
{
    // Built once and reused by later calls. At least one character is required, so a line such as
    // =x fails as an invalid key.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(key).hasMatch();
}

// The value after "=": unquoted as written, or the text between a pair of quotes.
Result<QString> readValue(const QString& raw)
{
    const QString value = raw.trimmed();
    // Only a quote at the very front opens a quoted value; quotes further in, as in a"b", are kept
    // as text.
    if (value.isEmpty() || (value.front() != u'"' && value.front() != u'\'')) {
        return value;
    }
    const QChar quote = value.front();
    // The search starts behind the opening quote, so a value that is a single quote counts as
    // unclosed.
    const qsizetype closing = value.indexOf(quote, 1);
    if (closing < 0) {
        return fail(FailureKind::Unexpected, QStringLiteral("the quote %1 is not closed").arg(quote));
    }
    if (!value.sliced(closing + 1).trimmed().isEmpty()) {
        return fail(FailureKind::Unexpected, QStringLiteral("text follows the closing quote"));
    }
    // For "ab" the closing quote is at index 3, so 3 - 1 = 2 characters are taken from index 1; a
    // pair of quotes with nothing between gives empty text.
    return value.sliced(1, closing - 1);
}

} // namespace

Result<QHash<QString, QString>> parseEnv(QByteArrayView text)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(text);
    if (decoder.hasError()) {
        return fail(FailureKind::Unexpected, QStringLiteral("the text is not UTF-8"));
    }
    QHash<QString, QString> values;
    const QStringList lines = decoded.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // Trimming also removes the carriage return that a CRLF line ending leaves after the
        // split.
        const QString line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const auto lineFailure = [&](const QString& why) {
            return fail(FailureKind::Unexpected, QStringLiteral("line %1: %2").arg(index + 1).arg(why));
        };
        // The first equals sign divides the line, so A=b=c sets A to b=c.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            return lineFailure(QStringLiteral("expected KEY=VALUE"));
        }
        const QString key = line.first(equals).trimmed();
        if (!isValidKey(key)) {
            return lineFailure(QStringLiteral("\"%1\" is not a valid key").arg(key));
        }
        if (values.contains(key)) {
            return lineFailure(QStringLiteral("%1 is set twice").arg(key));
        }
        auto value = readValue(line.sliced(equals + 1));
        if (!value) {
            return lineFailure(value.error().message);
        }
        values.insert(key, *value);
    }
    return values;
}

Result<QHash<QString, QString>> readEnvFile(const QString& path)
{
    QFile file(path);
    if (!file.exists()) {
        return fail(FailureKind::Unexpected, QStringLiteral("The configuration asset %1 is missing.").arg(path));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(FailureKind::Unexpected, QStringLiteral("The configuration asset %1 cannot be read: %2").arg(path, file.errorString()));
    }
    const QByteArray text = file.readAll();
    if (text.trimmed().isEmpty()) {
        return fail(FailureKind::Unexpected, QStringLiteral("The configuration asset %1 is empty.").arg(path));
    }
    auto values = parseEnv(text);
    if (!values) {
        return fail(FailureKind::Unexpected, QStringLiteral("The configuration asset %1 is not valid: %2").arg(path, values.error().message));
    }
    return values;
}

} // namespace velmora
