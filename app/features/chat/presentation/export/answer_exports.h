#pragma once

#include "core/error/failure.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace velmora {

class ShareService;

// An assistant answer exported as a PDF and opened in the person's PDF viewer, or handed to the
// desktop's share options. The busy flags are kept by message id, for the whole conversation: a bubble
// the list makes again for the same message shows the spinner of the work still under way.
class AnswerExports : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // The application's download folder, created when missing.
        std::function<Result<QString>()> downloadFolder;
        std::shared_ptr<ShareService> share;
        // The day in the file name.
        std::shared_ptr<const Clock> clock;
        // The application's name in the share text.
        std::function<QString()> appName;
    };

    explicit AnswerExports(Dependencies dependencies, QObject* parent = nullptr);

    // While the answer's PDF is being made for an export, or for a share.
    bool isExporting(qint64 messageId) const;
    bool isSharing(qint64 messageId) const;

    // Today's file name of the answer (the day of the clock, in local time).
    QString generatePDFTitle(const QString& answerText) const;
    // Writes the answer's PDF into the download folder; its path.
    QCoro::Task<Result<QString>> generatePdf(QString answerText);

    // Exports and opens the PDF; a failure is told in a toast over `context` (skipped once it is gone).
    QCoro::Task<> exportToPdf(QWidget* context, qint64 messageId, QString answerText);
    // Makes the PDF and shares it, trying with the file and a subject, with the file alone, then the
    // text with the file's path; after three failures a toast tells the last one. Abandoned when
    // `context` went while the PDF was made.
    QCoro::Task<> sharePdf(QWidget* context, qint64 messageId, QString answerText);

signals:
    // A message's exporting or sharing flag changed.
    void flagsChanged(qint64 messageId);

private:
    enum class Work { exporting, sharing };
    // Several runs of one message may overlap: the flag stays until the last ends.
    void begin(Work work, qint64 messageId);
    void end(Work work, qint64 messageId);

    Dependencies dependencies_;
    std::map<std::pair<Work, qint64>, int> running_;
};

} // namespace velmora
