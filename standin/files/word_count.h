#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora::standin {

// The number of words of an uploaded document: PDF (its text layer), office documents of the zip
// family (docx, pptx, odt), HTML and plain text. None when the stand-in cannot read the kind of file.
std::optional<int> countDocumentWords(const QString& fileName, const QByteArray& content);

} // namespace velmora::standin
