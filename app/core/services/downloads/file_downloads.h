#pragma once

#include "core/error/failure.h"
#include "core/services/downloads/file_download.h"
#include "core/services/research/research_file_download_url.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class DownloadIndex;
class ResearchService;

// Server files on this computer: the download folder's copies and new downloads into it, and a
// file's bytes for viewing in the application. Every request is made by the server-origin seam
// (ResearchService::authorizedRequest): it carries the session's token to the server's origin only.
class FileDownloads {
public:
    struct Dependencies {
        std::shared_ptr<ResearchService> research;
        // The application's download folder, created when missing (helpers::getDownloadDirectory).
        std::function<Result<QString>()> downloadFolder;
        // The longest wait for the next bytes of a transfer.
        std::chrono::milliseconds transferTimeout{std::chrono::minutes(5)};
        // A file fetched for viewing is held in memory: a larger one fails as an unreadable reply as soon
        // as it passes this size, read no further.
        qint64 maxContentBytes = 64LL * 1024 * 1024;
        // The longest a fetch for viewing may take, however steadily its bytes trickle in (a timeout).
        // Downloads into the folder have none: they go to disk, show their progress and can be cancelled.
        std::chrono::milliseconds contentDeadline{std::chrono::minutes(5)};
    };

    explicit FileDownloads(Dependencies dependencies);
    ~FileDownloads();

    // The local copy of the server file when it was downloaded before and is still there.
    std::optional<QString> localCopy(const ResearchFileDownloadUrl& file);

    // A download of the server file into the download folder under (a free form of) `fileName`,
    // ready to run; a Storage failure when there is no download folder.
    Result<std::shared_ptr<FileDownload>> prepare(const ResearchFileDownloadUrl& file, const QString& fileName);

    // The server file's bytes, for showing it inside the application: an unreadable reply past
    // maxContentBytes, a timeout past contentDeadline.
    QCoro::Task<Result<QByteArray>> fetch(ResearchFileDownloadUrl file);

private:
    Result<std::shared_ptr<DownloadIndex>> indexOfFolder();

    Dependencies dependencies_;
    std::shared_ptr<DownloadIndex> index_;
};

} // namespace velmora
