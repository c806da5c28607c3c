#pragma once

// Small documents made on the spot for upload tests.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace velmora::test {

// A zip archive with the entries in order; deflated entries when asked, stored ones otherwise.
QByteArray zipArchive(const std::vector<std::pair<QString, QByteArray>>& entries, bool deflate);

// A .docx whose body holds the paragraphs.
QByteArray docxWithParagraphs(const std::vector<QString>& paragraphs);

// A one-page PDF with the text, written through Qt's PDF writer.
QByteArray pdfWithText(const QString& text);

} // namespace velmora::test
