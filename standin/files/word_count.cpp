#include "files/word_count.h"

#include "files/zip_entries.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

namespace velmora::standin {
namespace {

int countWords(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+(?:['’\\-][\\p{L}\\p{N}]+)*"));
    int count = 0;
    for (auto it = word.globalMatch(text); it.hasNext(); it.next()) {
        ++count;
    }
    return count;
}

// Markup to text: tags become blanks so words on both sides stay apart.
QString withoutTags(const QString& markup)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = markup;
    return text.replace(tag, QStringLiteral(" "));
}

std::optional<QString> utf8Text(const QByteArray& content)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(content);
    if (decoder.hasError() || text.contains(QChar(0))) {
        return std::nullopt;
    }
    return text;
}

std::optional<int> pdfWords(const QByteArray& content)
{
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready) {
        return std::nullopt;
    }
    int count = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        count += countWords(document.getAllText(page).text());
    }
    return count;
}

std::optional<int> officeWords(const QByteArray& content)
{
    const auto zip = ZipEntries::open(content);
    if (!zip) {
        return std::nullopt;
    }
    static const QRegularExpression textParts(
        QStringLiteral("^(word/document\\.xml|content\\.xml|ppt/slides/slide\\d+\\.xml)$"));
    std::optional<int> count;
    for (const QString& name : zip->names()) {
        if (!textParts.match(name).hasMatch()) {
            continue;
        }
        const auto xml = zip->read(name);
        if (!xml) {
            return std::nullopt;
        }
        count = count.value_or(0) + countWords(withoutTags(QString::fromUtf8(*xml)));
    }
    return count;
}

} // namespace

std::optional<int> countDocumentWords(const QString& fileName, const QByteArray& content)
{
    const QString suffix = fileName.section(QLatin1Char('.'), -1).toLower();
    if (content.startsWith("%PDF-")) {
        return pdfWords(content);
    }
    if (content.startsWith("PK\x03\x04")) {
        return officeWords(content);
    }
    const auto text = utf8Text(content);
    if (!text) {
        return std::nullopt;
    }
    const bool markup = suffix == QLatin1String("html") || suffix == QLatin1String("htm")
        || suffix == QLatin1String("xml");
    return countWords(markup ? withoutTags(*text) : *text);
}

} // namespace velmora::standin
