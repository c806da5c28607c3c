#pragma once

#include "core/common/entity/quotation_line.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// The basket the checkout builds before it creates an order. It lives in memory only, and every change
// returns a new basket.
struct Quotation {
    std::optional<QString> note;
    std::vector<QuotationLine> lines; // in the order they were added
    // Word counts of the uploaded files as the server returned them, by file key: the file name, possibly
    // after digits and two underscores ("12__thesis.pdf").
    Json wordCount = Json::object();

    double total() const;
    bool isEmpty() const { return lines.empty(); }

    struct Changes {
        std::optional<std::vector<QuotationLine>> lines;
        std::optional<QString> note;
        std::optional<Json> wordCount;
    };
    Quotation copyWith(Changes changes) const;

    const QuotationLine* findLine(qint64 productId) const;
    std::vector<QString> getFilesForLine(qint64 productId) const;
    Quotation addLine(QuotationLine line) const;
    // Replaces the line of the same product in place, or appends the line.
    Quotation upsertLine(QuotationLine line) const;
    Quotation removeFileFromLine(qint64 productId, const QString& file) const;
    // Every document of every line, one per file name (the later file of a name, at the first one's place).
    std::vector<QString> getAllFiles() const;
    qint64 getWordCountFor(const QString& file) const;

    // A summary: the lines, the total and the number of lines.
    Json toJson() const;

    friend bool operator==(const Quotation&, const Quotation&) = default;
};

} // namespace velmora
