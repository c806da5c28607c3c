/*
 * Derives new baskets and looks things up in the current one. Each changing method copies the
 * whole basket, edits the copy and returns it, so the basket it was called on stays as it was.
 * Lines are matched by product id, and the first match wins. The total and the file list are
 * worked out from the lines on every call, so they cannot go stale.
 */
#include "core/common/entity/quotation.h"

#include "core/utils/json_reading.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace velmora {

namespace {

QString nameAfterLastSlash(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The server prefixes a file key with an upload number and two underscores: "12__Thesis.pdf".
QString cleanedWordCountKey(const std::string& key)
{
    // The anchor limits the removal to the start of the key: "12__thesis.pdf" becomes
    // "thesis.pdf", while "a12__b.pdf" stays whole.
    static const QRegularExpression kUploadPrefix(QStringLiteral("^[0-9]+__"));
    return QString::fromStdString(key).toLower().remove(kUploadPrefix);
}

} // namespace

double Quotation::total() const
{
    double sum = 0.0;
    for (const QuotationLine& line : lines) {
        sum += line.quantity * line.unitPrice;
    }
    return sum;
}

Quotation Quotation::copyWith(Changes changes) const
{
    Quotation basket = *this;
    // An unset change keeps the old value, so a note can be replaced here but not unset.
    if (changes.lines) {
        basket.lines = std::move(*changes.lines);
    }
    if (changes.note) {
        basket.note = std::move(changes.note);
    }
    if (changes.wordCount) {
        basket.wordCount = std::move(*changes.wordCount);
    }
    return basket;
}

const QuotationLine* Quotation::findLine(qint64 productId) const
{
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [productId](const QuotationLine& l) { return l.productId == productId; });
    // The pointer leads into this basket's own lines, so it must not outlive the basket or a
    // change to that vector.
    return line != lines.end() ? &*line : nullptr;
}

std::vector<QString> Quotation::getFilesForLine(qint64 productId) const
{
    const QuotationLine* line = findLine(productId);
    return line ? line->documents : std::vector<QString>{};
}

Quotation Quotation::addLine(QuotationLine line) const
{
    Quotation basket = *this;
    basket.lines.push_back(std::move(line));
    return basket;
}

Quotation Quotation::upsertLine(QuotationLine line) const
{
    Quotation basket = *this;
    const auto existing = std::find_if(basket.lines.begin(), basket.lines.end(),
                                       [&](const QuotationLine& l) { return l.productId == line.productId; });
    if (existing != basket.lines.end()) {
        *existing = std::move(line);
    } else {
        basket.lines.push_back(std::move(line));
    }
    return basket;
}

Quotation Quotation::removeFileFromLine(qint64 productId, const QString& file) const
{
    Quotation basket = *this;
    for (QuotationLine& line : basket.lines) {
        if (line.productId == productId) {
            // Compares the whole path, not just the file name, and drops every equal entry of the
            // line.
            std::erase(line.documents, file);
            break;
        }
    }
    return basket;
}

std::vector<QString> Quotation::getAllFiles() const
{
    std::vector<QString> files;
    std::vector<QString> names;
    for (const QuotationLine& line : lines) {
        for (const QString& file : line.documents) {
            const QString name = nameAfterLastSlash(file);
            const auto seen = std::find(names.begin(), names.end(), name);
            if (seen != names.end()) {
                // Both vectors grow together, so an index in one fits the other: a/x.pdf, b/y.pdf,
                // c/x.pdf gives c/x.pdf, b/y.pdf.
                files[std::size_t(seen - names.begin())] = file;
            } else {
                names.push_back(name);
                files.push_back(file);
            }
        }
    }
    return files;
}

qint64 Quotation::getWordCountFor(const QString& file) const
{
    if (!wordCount.is_object()) {
        return 0;
    }
    const QString name = QFileInfo(file).fileName().toLower();
    for (const auto& [key, count] : wordCount.items()) {
        // Both names are in lower case by now, so case does not matter; an entry whose count is
        // not a number is passed over and the search goes on.
        if (count.is_number() && cleanedWordCountKey(key) == name) {
            return json::integerPart<qint64>(count);
        }
    }
    return 0;
}

Json Quotation::toJson() const
{
    return Json{{"lines", json::arrayOf(lines, [](const QuotationLine& line) { return line.toJson(); })},
                {"total", total()},
                {"item_count", lines.size()}};
}

} // namespace velmora
