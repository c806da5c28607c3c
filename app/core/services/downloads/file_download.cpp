#include "core/services/downloads/file_download.h"

#include "core/error/exceptions.h"
#include "core/services/downloads/content_reply.h"
#include "core/services/downloads/download_index.h"
#include "core/services/downloads/free_file_name.h"
#include "core/services/downloads/server_file_name.h"
#include "core/services/research/research_service.h"

#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcFileDownload, "velmora.downloads")

DownloadOutcome failed(FailureKind kind, QString message)
{
    return {DownloadOutcome::Status::Failed, QString(), Failure{kind, std::move(message)}};
}

// The size the server announced, -1 when it gave none or sends the body compressed (the length is
// then the compressed one). Counted here rather than by the reply's own progress, which Qt reports at
// most every 100 ms.
qint64 expectedSize(const QNetworkReply& reply)
{
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
        return -1;
    }
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

} // namespace

FileDownload::FileDownload(Setup setup) : setup_(std::move(setup)) {}

FileDownload::~FileDownload() = default;

QCoro::Task<DownloadOutcome> FileDownload::run(std::shared_ptr<FileDownload> download)
{
    co_return co_await download->transfer();
}

void FileDownload::cancel()
{
    cancelled_ = true;
    // Later, not now: the caller may be a view in its destructor, and the transfer's end must not
    // reach it there.
    if (reply_) {
        QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
    }
}

QCoro::Task<DownloadOutcome> FileDownload::transfer()
{
    if (std::exchange(started_, true)) {
        co_return failed(FailureKind::Unexpected, QStringLiteral("a download runs once"));
    }
    QNetworkRequest request;
    try {
        request = co_await setup_.research->authorizedRequest(QUrl(setup_.research->getDownloadBinaryUrl(setup_.file)));
    } catch (...) {
        co_return DownloadOutcome{DownloadOutcome::Status::Failed, QString(), failureFrom(std::current_exception())};
    }
    if (cancelled_) {
        co_return DownloadOutcome{DownloadOutcome::Status::Cancelled, {}, {}};
    }
    request.setTransferTimeout(int(setup_.transferTimeout.count()));

    // Hidden, beside the final name: the move at the end stays on one file system.
    QTemporaryFile part(QDir(setup_.folder).filePath(QStringLiteral(".download-XXXXXX.part")));
    if (!part.open()) {
        co_return failed(FailureKind::Storage, QStringLiteral("cannot write in the download folder: %1").arg(part.errorString()));
    }
    qCDebug(lcFileDownload).noquote() << QStringLiteral("Downloading to ") + QDir(setup_.folder).filePath(setup_.fileName);

    ContentReply reply(setup_.research->network().get(request));
    reply_ = reply.get();
    QString diskError;
    qint64 written = 0;
    const auto keepBody = [&] {
        if (!reply->isOpen()) {
            return;
        }
        const QByteArray bytes = reply->readAll();
        // The body of an error answer is not the file.
        if (bytes.isEmpty() || !diskError.isEmpty() || !hasContentStatus(*reply)) {
            return;
        }
        if (part.write(bytes) != bytes.size()) {
            diskError = part.errorString();
            reply->abort();
            return;
        }
        written += bytes.size();
        emit progressChanged(written, expectedSize(*reply));
    };
    connect(reply.get(), &QNetworkReply::readyRead, this, keepBody);
    co_await reply.get();
    keepBody();
    reply->disconnect(this);
    reply_ = nullptr;

    if (cancelled_) {
        co_return DownloadOutcome{DownloadOutcome::Status::Cancelled, {}, {}};
    }
    if (!diskError.isEmpty()) {
        co_return failed(FailureKind::Storage, QStringLiteral("cannot write the download: %1").arg(diskError));
    }
    if (reply->error() != QNetworkReply::NoError || !hasContentStatus(*reply)) {
        co_return DownloadOutcome{DownloadOutcome::Status::Failed, QString(), contentFailure(*reply)};
    }
    if (!part.flush()) {
        co_return failed(FailureKind::Storage, QStringLiteral("cannot write the download: %1").arg(part.errorString()));
    }
    part.close();
    const QString name = withServerExtension(setup_.fileName, reply->rawHeader("Content-Disposition"),
                                             reply->rawHeader("Content-Type"));
    const Result<QString> placed = moveToFreeName(part.fileName(), setup_.folder, name);
    if (!placed) {
        co_return DownloadOutcome{DownloadOutcome::Status::Failed, QString(), placed.error()};
    }
    part.setAutoRemove(false);
    if (const Result<void> remembered = setup_.index->remember(setup_.file, *placed); !remembered) {
        // The copy is complete; only the next run's shortcut to it is lost.
        qCWarning(lcFileDownload).noquote() << QStringLiteral("[Downloads] ⚠️ %1").arg(remembered.error().message);
    }
    co_return DownloadOutcome{DownloadOutcome::Status::Completed, *placed, {}};
}

} // namespace velmora
