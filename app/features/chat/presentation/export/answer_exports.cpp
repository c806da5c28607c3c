/*
 * Turns an answer's text into a PDF and opens or shares it, while counting the runs under way for
 * each message. Exporting and sharing take the same course: begin raises the count, generatePdf
 * finds the folder and has the file written, end lowers the count, and only then is the result
 * used or its failure handled. The counts in running_ are what the flag queries read. The work
 * runs in coroutines that may outlast both this object and the widget, so each is held in a
 * QPointer.
 */
#include "features/chat/presentation/export/answer_exports.h"

#include "core/error/failure_text.h"
#include "core/platform/share_service.h"
#include "core/theme/app_theme.h"
#include "core/utils/notify_user.h"
#include "core/utils/open_local_file.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/utils/answer_pdf.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcAnswerExports, "velmora.chat.export")

const QString kPdfType = QStringLiteral("application/pdf");

} // namespace

AnswerExports::AnswerExports(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    // Only the clock gets a default, because generatePDFTitle uses it untested; the other
    // dependencies are tested where they are used.
    if (!dependencies_.clock) {
        dependencies_.clock = systemClock();
    }
}

bool AnswerExports::isExporting(qint64 messageId) const
{
    // An entry exists only while its count is at least 1, as end erases it at zero, so its
    // presence is the answer.
    return running_.contains({Work::exporting, messageId});
}

bool AnswerExports::isSharing(qint64 messageId) const
{
    return running_.contains({Work::sharing, messageId});
}

void AnswerExports::begin(Work work, qint64 messageId)
{
    // A new entry starts at 0, so only the first of overlapping runs signals. Two overlapping runs
    // count 1, 2, 1, 0, with flagsChanged sent at the first 1 and at the 0.
    if (++running_[{work, messageId}] == 1) {
        emit flagsChanged(messageId);
    }
}

void AnswerExports::end(Work work, qint64 messageId)
{
    const auto found = running_.find({work, messageId});
    if (found != running_.end() && --found->second == 0) {
        // Erased before the signal, so a slot that asks isExporting or isSharing already gets
        // false.
        running_.erase(found);
        emit flagsChanged(messageId);
    }
}

QString AnswerExports::generatePDFTitle(const QString& answerText) const
{
    // The qualifier selects the free function; without it the name would find this member.
    return velmora::generatePDFTitle(answerText,
                                     QDateTime::fromMSecsSinceEpoch(dependencies_.clock->currentMillis()).toLocalTime().date());
}

QCoro::Task<Result<QString>> AnswerExports::generatePdf(QString answerText)
{
    Result<QString> folder = dependencies_.downloadFolder ? dependencies_.downloadFolder()
                                                          : fail(FailureKind::Storage, QStringLiteral("no download folder"));
    if (!folder) {
        qCDebug(lcAnswerExports).noquote() << QStringLiteral("Error generating PDF: ") + folder.error().message;
        co_return std::unexpected(folder.error());
    }
    // The text is copied, not moved, because the file name is made from it two fields later.
    AnswerPdfRequest request{.text = answerText,
                             .folder = *folder,
                             .fileName = generatePDFTitle(answerText),
                             .style = RichTextStyle::of(AppTheme::light(), AppTheme::buildTextTheme().bodyMedium)};
    // No member is read after this wait, so the check for a destroyed object is left to the
    // callers.
    co_return co_await writeAnswerPdf(std::move(request));
}

QCoro::Task<> AnswerExports::exportToPdf(QWidget* context, qint64 messageId, QString answerText)
{
    const QPointer<QWidget> view(context);
    const QPointer<AnswerExports> self(this);
    begin(Work::exporting, messageId);
    Result<QString> written = co_await generatePdf(std::move(answerText));
    // If the object went during the wait, running_ went with it, so end must not be called.
    if (!self) {
        co_return;
    }
    end(Work::exporting, messageId);
    // A written file that nothing could open becomes a failure, so both cases share the report
    // below.
    if (written && helpers::openLocalFile(*written) == helpers::OpenedAs::Nothing) {
        written = fail(FailureKind::Storage, QStringLiteral("PDF file was not created"));
    }
    if (!written) {
        qCDebug(lcAnswerExports).noquote() << QStringLiteral("Error exporting PDF: ") + written.error().message;
        if (view) {
            const AppLocalizations& texts = l10n(view);
            helpers::notifyUser(view, texts.chat().chatExportFailed(failureText(written.error(), texts)),
                                {.type = FlushBarType::error});
        }
    }
}

QCoro::Task<> AnswerExports::sharePdf(QWidget* context, qint64 messageId, QString answerText)
{
    const QPointer<QWidget> view(context);
    const QPointer<AnswerExports> self(this);
    begin(Work::sharing, messageId);
    // Passed as a copy, unlike in exportToPdf, since the title is made from the text again after
    // the wait.
    const Result<QString> written = co_await generatePdf(answerText);
    if (!self) {
        co_return;
    }
    end(Work::sharing, messageId);
    if (!written) {
        qCDebug(lcAnswerExports).noquote() << QStringLiteral("Error sharing PDF: ") + written.error().message;
        co_return;
    }
    const QFileInfo file(*written);
    if (!file.isFile()) {
        qCDebug(lcAnswerExports).noquote() << QStringLiteral("Error sharing PDF: PDF file was not created successfully");
        co_return;
    }
    if (!view || !dependencies_.share) {
        qCDebug(lcAnswerExports).noquote() << QStringLiteral("Error sharing PDF: nothing to share from");
        co_return;
    }
    qCDebug(lcAnswerExports).noquote() << QStringLiteral("File size: %1 bytes").arg(file.size());
    QString title = generatePDFTitle(answerText);
    title.chop(4); // ".pdf"
    const QString appName = dependencies_.appName ? dependencies_.appName() : QString();
    const ChatTexts& texts = l10n(view).chat();
    const QString text = texts.chatShareText(appName, title);
    // The local pointer keeps the service alive should this object be destroyed during a share.
    // From here on no member is read.
    const std::shared_ptr<ShareService> share = dependencies_.share;

    const ShareRequest attempts[] = {
        {.text = text, .subject = text, .files = {*written}, .mimeTypes = {kPdfType}},
        {.text = text, .files = {*written}},
        {.text = text + texts.chatShareFileLine(*written)},
    };
    // Indexed by attempt like the array above, so both arrays, the loop's bound and the test for
    // the last attempt must change together.
    static const char* const failedLines[] = {"Primary share method failed: ", "Fallback 1 failed: ",
                                              "All share methods failed. Last error: "};
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!view) {
            co_return;
        }
        const Result<ShareOutcome> shared = co_await share->share(view, attempts[attempt]);
        // The outcome's value is not looked at: any result without an error ends the attempts.
        if (shared) {
            co_return;
        }
        qCDebug(lcAnswerExports).noquote() << QString::fromLatin1(failedLines[attempt]) + shared.error().message;
        if (attempt == 2 && view) {
            const AppLocalizations& all = l10n(view);
            helpers::notifyUser(view, all.chat().chatShareAllFailed(failureText(shared.error(), all)));
        }
    }
}

} // namespace velmora
