/*
 * Keeps a JSON map from a server file's key to the name and size of its local copy. The first find
 * reads the map from disk and later ones use it from memory; remember reads it again, changes it
 * and writes the whole map back. An entry is only a claim, so find compares it with the file on
 * disk and answers nothing on a mismatch.
 */
#include "core/services/downloads/download_index.h"

#include "core/utils/json_reading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcDownloadIndex, "velmora.downloads")

constexpr int kFormat = 1;

// Model "paper", id 7 and field "document" give the key "paper/7/document".
std::string keyOf(const ResearchFileDownloadUrl& file)
{
    return QStringLiteral("%1/%2/%3").arg(file.model).arg(file.id).arg(file.field).toStdString();
}

// An entry names one file directly inside the folder: an index edited by hand points nowhere else.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
        && !DownloadIndex::isIndexName(name);
}

} // namespace

DownloadIndex::DownloadIndex(QString folder) : folder_(std::move(folder)) {}

bool DownloadIndex::isIndexName(const QString& name)
{
    return name.compare(QLatin1String(kFileName), Qt::CaseInsensitive) == 0;
}

QString DownloadIndex::indexPath() const
{
    return QDir(folder_).filePath(QLatin1String(kFileName));
}

void DownloadIndex::load()
{
    // Emptied first, so each early return below leaves no entries from an earlier read.
    entries_ = Json::object();
    QFile stored(indexPath());
    if (!stored.exists()) {
        return;
    }
    if (!stored.open(QIODevice::ReadOnly)) {
        qCWarning(lcDownloadIndex).noquote() << "[Downloads] ⚠️ the download index cannot be read:" << stored.errorString();
        return;
    }
    const Result<Json> read = json::parse(stored.readAll().toStdString());
    const Json* files = read ? json::find(*read, "files") : nullptr;
    // Another format number counts as unreadable, so raising kFormat drops the old entries, and
    // the next remember writes a file without them.
    if (files && files->is_object() && json::typedOrNone<qint64>(*read, "format") == kFormat) {
        entries_ = *files;
    } else {
        qCWarning(lcDownloadIndex).noquote() << "[Downloads] ⚠️ the download index is unreadable; it starts again";
    }
}

std::optional<QString> DownloadIndex::find(const ResearchFileDownloadUrl& file)
{
    if (!loaded_) {
        load();
        // Set even when the read failed, so a missing or broken index is not read and reported
        // again at each lookup.
        loaded_ = true;
    }
    const auto entry = entries_.find(keyOf(file));
    if (entry == entries_.end() || !entry->is_object()) {
        return std::nullopt;
    }
    // Read only: indexing a missing member would add it and move the others.
    const Json& record = *entry;
    if (!record.contains("name") || !record.contains("size") || !record.at("name").is_string()
        || !record.at("size").is_number_integer()) {
        return std::nullopt;
    }
    const Json& name = record.at("name");
    const Json& size = record.at("size");
    const QString fileName = QString::fromStdString(name.get<std::string>());
    if (!isPlainName(fileName)) {
        return std::nullopt;
    }
    const QFileInfo copy(QDir(folder_).filePath(fileName));
    // isFile follows links, so without isSymLink a link to a file of the recorded size would pass
    // as the copy.
    if (copy.isSymLink() || !copy.isFile() || copy.size() != size.get<qint64>()) {
        return std::nullopt;
    }
    return copy.absoluteFilePath();
}

Result<void> DownloadIndex::remember(const ResearchFileDownloadUrl& file, const QString& path)
{
    // Another run may have written since this one read.
    load();
    loaded_ = true;
    const QFileInfo copy(path);
    const QString name = copy.fileName();
    // Both sides are made absolute and cleaned, so a relative folder or a trailing slash does not
    // spoil the comparison.
    if (!isPlainName(name) || QDir::cleanPath(copy.absolutePath()) != QDir::cleanPath(QFileInfo(folder_).absoluteFilePath())) {
        return fail(FailureKind::Storage, QStringLiteral("%1 is not inside the download folder").arg(path));
    }
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        const Json& record = *entry;
        const bool sameName = record.is_object() && record.contains("name") && record.at("name").is_string()
            && record.at("name").get<std::string>() == name.toStdString();
        // erase returns the next entry, as the erased iterator may not be advanced. If the old
        // entry stayed, two server files would claim one name, and equal sizes would let find
        // return the wrong content.
        entry = sameName ? entries_.erase(entry) : std::next(entry);
    }
    // The size is taken from the disk here, so the copy must be complete and at its final name
    // before this call.
    entries_[keyOf(file)] = Json{{"name", name.toStdString()}, {"size", copy.size()}};

    QSaveFile out(indexPath());
    if (!out.open(QIODevice::WriteOnly)) {
        return fail(FailureKind::Storage, QStringLiteral("cannot write the download index: %1").arg(out.errorString()));
    }
    out.write(json::toBytes(Json{{"format", kFormat}, {"files", entries_}}));
    // A failed write also makes commit fail, and the previous index file then stays as it was. The
    // new entry remains in memory, so find still sees it until the next remember reloads.
    if (!out.commit()) {
        return fail(FailureKind::Storage, QStringLiteral("cannot write the download index: %1").arg(out.errorString()));
    }
    return {};
}

} // namespace velmora
