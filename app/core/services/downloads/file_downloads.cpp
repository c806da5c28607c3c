/*
 * Looks up local copies of server files, prepares downloads into the folder, and fetches bytes
 * straight into memory. localCopy and prepare share one index through indexOfFolder, so what a
 * finished download records is seen by the next lookup. fetch uses neither the folder nor the
 * index.
 */
#include "core/services/downloads/file_downloads.h"

#include "core/error/exceptions.h"
#include "core/network/bounded_reply.h"
#include "core/services/downloads/content_reply.h"
#include "core/services/downloads/download_index.h"
#include "core/services/research/research_service.h"
#include "core/utils/download_directory.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace velmora {

FileDownloads::FileDownloads(Dependencies dependencies) : dependencies_(std::move(dependencies))
{
    // indexOfFolder calls this function without testing it, so it must be set from here on.
    if (!dependencies_.downloadFolder) {
        dependencies_.downloadFolder = helpers::getDownloadDirectory;
    }
}

FileDownloads::~FileDownloads() = default;

Result<std::shared_ptr<DownloadIndex>> FileDownloads::indexOfFolder()
{
    const Result<QString> folder = dependencies_.downloadFolder();
    if (!folder) {
        return std::unexpected(folder.error());
    }
    // The folder is asked for on each call and may change. Downloads prepared earlier hold the old
    // index through their shared pointer and still record into their own folder.
    if (!index_ || index_->folder() != *folder) {
        index_ = std::make_shared<DownloadIndex>(*folder);
    }
    return index_;
}

std::optional<QString> FileDownloads::localCopy(const ResearchFileDownloadUrl& file)
{
    const auto index = indexOfFolder();
    // No download folder simply means no local copy here; prepare is where the failure is
    // reported.
    return index ? (*index)->find(file) : std::nullopt;
}

Result<std::shared_ptr<FileDownload>> FileDownloads::prepare(const ResearchFileDownloadUrl& file, const QString& fileName)
{
    const auto index = indexOfFolder();
    if (!index) {
        return std::unexpected(index.error());
    }
    // No request goes out until FileDownload::run. The folder comes from the index, so the file
    // and its entry cannot end up in different places.
    return std::make_shared<FileDownload>(FileDownload::Setup{
        .research = dependencies_.research,
        .index = *index,
        .folder = (*index)->folder(),
        .file = file,
        .fileName = fileName,
        .transferTimeout = dependencies_.transferTimeout,
    });
}

QCoro::Task<Result<QByteArray>> FileDownloads::fetch(ResearchFileDownloadUrl file)
{
    // Kept here: the service may go while the reply is awaited.
    const std::shared_ptr<ResearchService> research = dependencies_.research;
    const auto timeout = dependencies_.transferTimeout;
    const ReplyBounds bounds{.maxBytes = dependencies_.maxContentBytes, .deadline = dependencies_.contentDeadline};
    QNetworkRequest request;
    try {
        request = co_await research->authorizedRequest(QUrl(research->getDownloadBinaryUrl(file)));
    } catch (...) {
        co_return std::unexpected(failureFrom(std::current_exception()));
    }
    request.setTransferTimeout(int(timeout.count()));
    ContentReply reply(research->network().get(request));
    if (std::optional<Failure> cut = co_await finishWithin(*reply, bounds)) {
        co_return std::unexpected(std::move(*cut));
    }
    // Both tests are needed: a transfer can break off after a 200 status, which contentFailure
    // then reports as Network.
    if (reply->error() == QNetworkReply::NoError && hasContentStatus(*reply)) {
        co_return reply->readAll();
    }
    co_return std::unexpected(contentFailure(*reply));
}

} // namespace velmora
