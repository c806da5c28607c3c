#pragma once

#include "core/error/failure.h"
#include "core/services/research/research_file_download_url.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkReply;

namespace velmora {

class DownloadIndex;
class ResearchService;

// How one download ended.
struct DownloadOutcome {
    enum class Status { Completed, Cancelled, Failed };

    Status status = Status::Failed;
    // Completed: the full path of the local copy.
    QString path;
    // Failed: what went wrong.
    Failure failure;
};

// One server file streamed into the download folder. The body goes into a hidden temporary file
// beside the final one as it arrives; only a complete transfer is moved to a free name (see
// moveToFreeName) and recorded in the download index. A failed or cancelled transfer leaves no file.
// Made by FileDownloads::prepare; owned through a shared pointer, so the transfer finishes (and
// cleans up) on its own when the view that started it goes after cancelling it.
class FileDownload : public QObject {
    Q_OBJECT
public:
    struct Setup {
        std::shared_ptr<ResearchService> research;
        std::shared_ptr<DownloadIndex> index;
        QString folder;
        ResearchFileDownloadUrl file;
        // Saved under this name; one without an extension gets the server file's (withServerExtension).
        QString fileName;
        // The longest wait for the next bytes before the transfer fails.
        std::chrono::milliseconds transferTimeout;
    };

    explicit FileDownload(Setup setup);
    ~FileDownload() override;

    // Runs the transfer once; `download` is kept alive until it ends.
    static QCoro::Task<DownloadOutcome> run(std::shared_ptr<FileDownload> download);

    // Stops the transfer; run() then ends Cancelled and removes what was written. Silent.
    void cancel();

signals:
    // Bytes received so far, and the whole size (-1 while the server has not said it).
    void progressChanged(qint64 received, qint64 total);

private:
    QCoro::Task<DownloadOutcome> transfer();

    Setup setup_;
    QPointer<QNetworkReply> reply_;
    bool cancelled_ = false;
    bool started_ = false;
};

} // namespace velmora
