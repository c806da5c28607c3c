#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace velmora::standin {

// Counts the words of the documents of one upload: PDF (its text layer), office documents of the zip
// family (docx, pptx, odt), HTML and plain text. The server has one thread: the documents of one
// upload may give it at most kMaxTextBytes of text to read together, unpacked or as sent, whatever
// their archives claim.
class WordCounter {
public:
    static constexpr std::int64_t kMaxTextBytes = 16 * 1024 * 1024;

    // None when the stand-in cannot read the kind of file. Throws RefusedDocument
    // (files/refused_document.h) for a document it will not read, among them one whose text would
    // pass what is left of the budget.
    std::optional<int> count(const QString& fileName, const QByteArray& content);

private:
    std::optional<int> officeWords(const QByteArray& content);
    // Takes the bytes from the budget, or refuses the document.
    void spend(std::int64_t bytes);

    std::int64_t left_ = kMaxTextBytes;
};

} // namespace velmora::standin
