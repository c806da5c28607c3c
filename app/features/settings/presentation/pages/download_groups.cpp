/*
 * Turns the download folder into the labelled groups the downloads page shows.
 * listDownloadedFiles() takes a snapshot from disk, and groupDownloadsByDay() works on that
 * snapshot alone, so the same list can be grouped again for another language or a later moment.
 * The functions keep no state between calls.
 */
#include "features/settings/presentation/pages/download_groups.h"

#include "core/l10n/core_texts.h"
#include "features/settings/l10n/settings_texts.h"
#include "l10n/app_localizations.h"

#include <QDir>
#include <QLocale>

#include <unicode/compactdecimalformat.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace velmora {

std::vector<DownloadedFile> listDownloadedFiles(const QString& folder)
{
    std::vector<DownloadedFile> files;
    const QDir dir(folder);
    // An empty path has to be caught here, since QDir would take it as the current directory.
    if (folder.isEmpty() || !dir.exists()) {
        return files;
    }
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    files.reserve(entries.size());
    for (const QFileInfo& entry : entries) {
        files.push_back({entry.absoluteFilePath(), entry.fileName(), entry.size(), entry.lastModified()});
    }
    return files;
}

QString downloadDayLabel(const AppLocalizations& texts, const QDateTime& modified, const QDateTime& now)
{
    // Both times are taken to local time first, so a day starts at local midnight.
    const QDate day = modified.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today) {
        return texts.settings().downloadsToday();
    }
    if (day == today.addDays(-1)) {
        return texts.settings().downloadsYesterday();
    }
    return texts.core().dateDay(day);
}

std::vector<DownloadGroup> groupDownloadsByDay(const AppLocalizations& texts, const std::vector<DownloadedFile>& files,
                                               const QDateTime& now)
{
    std::vector<DownloadGroup> groups;
    for (const DownloadedFile& file : files) {
        const QString label = downloadDayLabel(texts, file.modified, now);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const DownloadGroup& g) { return g.label == label; });
        if (group == groups.end()) {
            groups.push_back({label, {}});
            // push_back may move the vector's storage, so the iterator is taken again.
            group = std::prev(groups.end());
        }
        group->files.push_back(file);
    }
    for (DownloadGroup& group : groups) {
        // The sort is stable: files with the same time keep their order from the input.
        std::stable_sort(group.files.begin(), group.files.end(),
                         [](const DownloadedFile& a, const DownloadedFile& b) { return a.modified > b.modified; });
    }
    return groups;
}

QString compactCount(const AppLocalizations& texts, qint64 count)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(texts.localeName().toLatin1().constData());
    const std::unique_ptr<icu::CompactDecimalFormat> format(
        icu::CompactDecimalFormat::createInstance(locale, UNUM_SHORT, status));
    // If ICU cannot build the format, the plain digits are shown instead.
    if (U_FAILURE(status) || !format) {
        return QString::number(count);
    }
    icu::UnicodeString text;
    format->format(static_cast<int64_t>(count), text);
    // ICU and Qt both hold UTF-16, so the units are copied as they are; the length is passed
    // because the buffer need not end in a null.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString kilobytesText(qint64 bytes)
{
    // 1300 bytes give about 1.27, shown as "1.3"; QString::number ignores the locale, so the
    // separator stays a point.
    return QString::number(static_cast<double>(bytes) / 1024.0, 'f', 1);
}

} // namespace velmora
