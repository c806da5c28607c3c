#pragma once

#include "core/error/failure.h"
#include "core/services/research/research_file_download_url.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace velmora {

// Which local file each server file was downloaded to, kept in a small JSON file in the download
// folder so it outlives the run. A server file is known by its model, record id and field, never by
// its name: another file saved under the same name is not its copy. A copy counts only while a
// plain file of the recorded size is still at the recorded name, so a copy deleted (or replaced)
// by hand is downloaded again. An index that cannot be read counts as empty; the files stay.
class DownloadIndex {
public:
    static constexpr auto kFileName = ".velmora-downloads.json";

    // Whether a file of this name in the folder would be the index (in any letter case, as the file
    // systems of Windows and macOS see it): no download is given such a name.
    static bool isIndexName(const QString& name);

    explicit DownloadIndex(QString folder);

    // The full path of the server file's local copy, when it is still there.
    std::optional<QString> find(const ResearchFileDownloadUrl& file);

    // Records that the server file now lives at `path` (a file directly inside the folder); any
    // other server file recorded under that name is forgotten. Storage failure when the index
    // cannot be written.
    Result<void> remember(const ResearchFileDownloadUrl& file, const QString& path);

    const QString& folder() const { return folder_; }

private:
    void load();
    QString indexPath() const;

    QString folder_;
    Json entries_ = Json::object();
    bool loaded_ = false;
};

} // namespace velmora
