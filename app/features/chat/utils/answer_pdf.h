#pragma once

#include "core/common/rich_text/rich_text_style.h"
#include "core/error/failure.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>

namespace velmora {

// The file name of an exported answer: its first four words cut to 27 characters, kept to ASCII
// letters, digits, "_" and "-", words joined by "_", then "_", the day (yyyy-MM-dd) and ".pdf"; only
// the day and ".pdf" when nothing of the words is left.
QString generatePDFTitle(const QString& answerText, QDate today);

struct AnswerPdfRequest {
    // The answer as the assistant wrote it (cleaned up here, as on screen).
    QString text;
    // The folder the PDF goes to, and the name it should take there.
    QString folder;
    QString fileName;
    // The document's colours and font: the light theme's, a PDF is printed on white.
    RichTextStyle style;
};

// Lays the answer out as the screen's builder does (formulas stay vectors, pictures are never fetched)
// and writes it as a PDF into the folder, off the UI thread: written to a temporary file first, then
// moved to the name or, when that is taken, the next free one ("… (1).pdf"), so no file is ever
// overwritten. The final path, or a Storage failure when the file could not be written.
QCoro::Task<Result<QString>> writeAnswerPdf(AnswerPdfRequest request);

} // namespace velmora
