#pragma once

// Small documents made on the spot for upload tests; plain archives come from the stand-in's own
// writer (files/zip_archive.h).

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace velmora::test {

// A zip archive whose directory lists its one (deflated) entry under each of the names, as a hostile
// archive does to have the same data unpacked again and again.
QByteArray zipListingOneEntry(const std::vector<QString>& names, const QByteArray& content);

// A .docx whose body holds the paragraphs.
QByteArray docxWithParagraphs(const std::vector<QString>& paragraphs);

// A one-page PDF with the text, written through Qt's PDF writer.
QByteArray pdfWithText(const QString& text);

} // namespace velmora::test
