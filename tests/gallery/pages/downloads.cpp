// The downloads page over a folder of its own: three files of two days at a narrow and a wide
// window, and an empty folder in the dark theme.

#include "page_shots.h"

#include "features/settings/presentation/pages/download_page.h"

#include "async.h"
#include "fakes/manual_clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QTemporaryDir>

#include <stdexcept>

namespace velmora::gallery {
namespace {

const QString kGroup = QStringLiteral("downloads");

// Local times of the pictured calendar: the first of March 2025, half an hour after midnight.
QDateTime at(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2025, month, day), QTime(hour, minute));
}

struct DownloadsBed {
    QTemporaryDir folder;
    std::shared_ptr<test::ManualClock> clock = std::make_shared<test::ManualClock>(at(3, 1, 0, 30).toMSecsSinceEpoch());

    // A file of `size` bytes that last changed at `modified`.
    void write(const QString& name, qint64 size, const QDateTime& modified) const
    {
        QFile file(folder.filePath(name));
        // Written out first: a later write would set the time again.
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, 'x')) != size || !file.flush()
            || !file.setFileTime(modified, QFileDevice::FileModificationTime)) {
            throw std::runtime_error("downloads shot: a file could not be written");
        }
    }

    void open(QWidget& window) const
    {
        const QString listed = folder.path();
        auto* page = new DownloadPage(
            {.downloadDirectory = [listed]() -> Result<QString> { return listed; }, .clock = clock});
        window.layout()->addWidget(page);
        if (!test::waitUntil([page] { return !page->isLoading(); })) {
            throw std::runtime_error("downloads shot: the folder was never listed");
        }
    }
};

PageShot downloadsShot(bool withFiles, std::vector<QSize> sizes, std::vector<Brightness> themes)
{
    return {.stage =
                [withFiles](QWidget& window) {
                    auto bed = std::make_shared<DownloadsBed>();
                    if (withFiles) {
                        bed->write(QStringLiteral("Literature review.pdf"), 245'760, at(3, 1, 0, 20));
                        bed->write(QStringLiteral("Thesis Template.docx"), 1'536, at(3, 1, 0, 10));
                        bed->write(QStringLiteral("Defence slides.pptx"), 3'481'600, at(2, 28, 18, 0));
                    }
                    bed->open(window);
                    return std::shared_ptr<void>(bed);
                },
            .sizes = std::move(sizes),
            .themes = std::move(themes)};
}

const bool grouped = addPageShot(kGroup, QStringLiteral("grouped"),
                                 downloadsShot(true, {QSize(900, 720), QSize(2560, 720)}, {Brightness::light}));

const bool empty = addPageShot(kGroup, QStringLiteral("empty"), downloadsShot(false, {QSize(900, 720)}, {Brightness::dark}));

} // namespace
} // namespace velmora::gallery
