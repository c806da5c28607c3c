#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace velmora {

class AppLocalizations;

// One file of the download folder as the downloads page shows it.
struct DownloadedFile {
    QString path;
    QString name;
    qint64 size = 0;
    QDateTime modified;
};

// The files of one day label, newest first.
struct DownloadGroup {
    QString label;
    std::vector<DownloadedFile> files;
};

// The plain files directly inside `folder`, by name: no folders, nothing below them, and no hidden
// files (the download service keeps its index and unfinished parts there). A missing folder has none.
// Reads the disk: call it off the UI thread.
std::vector<DownloadedFile> listDownloadedFiles(const QString& folder);

// "Today", "Yesterday" (the calendar day before `now`), else "dd MMM yyyy" with English month names
// in both languages.
QString downloadDayLabel(const AppLocalizations& texts, const QDateTime& modified, const QDateTime& now);

// The files grouped by day label. A group stands where its first file stands in `files`; inside a
// group the newest file comes first.
std::vector<DownloadGroup> groupDownloadsByDay(const AppLocalizations& texts, const std::vector<DownloadedFile>& files,
                                               const QDateTime& now);

// The number of files of a group in the language's compact number style ("1.2K" / "1,2 k").
QString compactCount(const AppLocalizations& texts, qint64 count);

// The size as the page shows it: bytes ÷ 1024 with one decimal ("1.5").
QString kilobytesText(qint64 bytes);

} // namespace velmora
