#include "features/chat/utils/answer_pdf.h"

#include "core/common/rich_text/markdown_document.h"
#include "core/services/downloads/free_file_name.h"
#include "core/utils/html_text.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcAnswerPdf, "velmora.chat.pdf")

constexpr int kTitleWords = 4;
constexpr qsizetype kLongestTitle = 30;
constexpr qsizetype kCutTitle = 27;
// The layout's own unit: the document is laid out at the screen's 96 dots per inch and scaled onto
// the page, so its objects (formulas, icons) are drawn by the same code as on screen.
constexpr qreal kLayoutDpi = 96;
constexpr qreal kMarginMillimetres = 18;

bool keptInTitle(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-'
        || c.isSpace();
}

// Worker side: the whole document into a temporary file of the folder, moved to a free name.
Result<QString> writeInFolder(const AnswerPdfRequest& request)
{
    QTemporaryFile temporary(QDir(request.folder).filePath(QStringLiteral(".answer-XXXXXX.pdf.part")));
    if (!temporary.open()) {
        return fail(FailureKind::Storage, QStringLiteral("no temporary file in %1: %2").arg(request.folder, temporary.errorString()));
    }
    temporary.close();
    {
        QTextDocument document;
        MarkdownDocument::build(document, request.text, request.style);
        QPdfWriter writer(temporary.fileName());
        writer.setCreator(QStringLiteral("Velmora"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                                                   kMarginMillimetres),
                                         QPageLayout::Millimeter));
        // A page size of the document's own keeps its layout (and the handlers of its objects): an
        // unpaginated document would be printed from a copy that draws no formulas.
        const qreal scale = kLayoutDpi / writer.resolution();
        document.setPageSize(QSizeF(writer.width() * scale, writer.height() * scale));
        document.print(&writer);
    }
    const QFileInfo written(temporary.fileName());
    if (!written.exists() || written.size() == 0) {
        return fail(FailureKind::Storage, QStringLiteral("PDF file was not created"));
    }
    Result<QString> moved = moveToFreeName(temporary.fileName(), request.folder, request.fileName);
    if (moved) {
        temporary.setAutoRemove(false);
    }
    return moved;
}

} // namespace

QString generatePDFTitle(const QString& answerText, QDate today)
{
    const QStringList words = helpers::stripHtml(answerText).trimmed().split(QRegularExpression(QStringLiteral("\\s+")),
                                                                             Qt::SkipEmptyParts);
    QString title = words.mid(0, kTitleWords).join(u' ');
    if (title.size() > kLongestTitle) {
        title.truncate(kCutTitle);
    }
    QString kept;
    for (const QChar c : std::as_const(title)) {
        if (keptInTitle(c)) {
            kept.append(c);
        }
    }
    kept = kept.trimmed().replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral("_"));
    const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
    return (kept.isEmpty() ? day : kept + u'_' + day) + QStringLiteral(".pdf");
}

QCoro::Task<Result<QString>> writeAnswerPdf(AnswerPdfRequest request)
{
    request.text = helpers::stripHtml(request.text);
    // The length and the folder only: an answer is the person's research and stays out of the log,
    // its first words (the file's name) too.
    qCDebug(lcAnswerPdf).noquote() << QStringLiteral("Processing text for PDF: %1 characters").arg(request.text.size());
    qCDebug(lcAnswerPdf).noquote() << QStringLiteral("Generating PDF in: ") + request.folder;
    QFuture<Result<QString>> writing = QtConcurrent::run([request] { return writeInFolder(request); });
    Result<QString> written = co_await writing;
    if (written) {
        qCDebug(lcAnswerPdf).noquote()
            << QStringLiteral("PDF generated successfully in: %1 (Size: %2 bytes)").arg(request.folder).arg(QFileInfo(*written).size());
    } else {
        qCDebug(lcAnswerPdf).noquote() << QStringLiteral("Error generating PDF: ") + written.error().message;
    }
    co_return written;
}

} // namespace velmora
