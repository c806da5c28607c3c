// The downloads page: empty, and a day of files with yesterday's and an older one, in a
// narrow and a wide window, over a folder of the gallery's own.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_loader.h"
#include "core/theme/theme_controller.h"
#include "features/settings/presentation/pages/download_page.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace velmora::gallery {
namespace {

// Writes a few files into a temporary folder and takes still pictures of DownloadPage over that
// folder and over an empty one. The sheet therefore holds labels with pixmaps, not live pages. For
// each picture, pictured builds a window with its own theme, texts and locale, runs the event loop
// until the page has listed its folder, stops the loaders and grabs the result. The folders are
// made on the first call of folders() and shared by the later ones.
constexpr QSize kNarrow(400, 560);
constexpr QSize kWide(830, 560);

// The folders the pictures list: an empty one and one of a few files, made once.
struct DownloadFolders {
    // QTemporaryDir deletes its folder when destroyed, so these objects must outlive the pages
    // that read them.
    QTemporaryDir empty;
    QTemporaryDir files;

    DownloadFolders()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // The sizes call for different units: 1'536 bytes is 1.5 KiB, 245'760 is 240 KiB and
        // 3'481'600 is about 3.3 MiB. The long name tests how the page fits a title into the
        // narrow window.
        const struct {
            const char* name;
            qint64 size;
            QDateTime modified;
        } samples[] = {
            {"Literature review.pdf", 245'760, now.addSecs(-600)},
            {"Thesis Template.docx", 1'536, now.addSecs(-3600)},
            {"Defence slides with the long title of the final chapter.pptx", 3'481'600, now.addDays(-1)},
            {"Survey answers.csv", 18'432, now.addDays(-9)},
        };
        for (const auto& sample : samples) {
            QFile file(QDir(files.path()).filePath(QString::fromUtf8(sample.name)));
            // The order counts. The time can only be set on an open file, and the flush must come
            // first, because buffered bytes written out later would move the modification time
            // back to the present.
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(sample.size, 'x')) != sample.size
                || !file.flush() || !file.setFileTime(sample.modified, QFileDevice::FileModificationTime)) {
                throw std::runtime_error("the gallery cannot write its download folder");
            }
        }
    }
};

DownloadFolders& folders()
{
    // Built on the first call, not at program start. If the constructor throws, the object counts
    // as not made and the next call tries again.
    static DownloadFolders made;
    return made;
}

// The page over `folder` in a window of `size`, pictured once it has listed the folder.
QWidget* pictured(const Context& c, QSize size, const QString& folder)
{
    // The window lives on the stack and owns the theme controller, the layout and the page, so
    // they all go when the function returns. Only the label with the pixmap leaves.
    QWidget window;
    // Lets show() run the layout and the show events without putting a window on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    new ThemeController(&window, c.brightness);
    const QString language = c.texts.localeName();
    AppLocalizations::provide(&window, lookupAppLocalizations(language));
    window.setLocale(QLocale(language));
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* page = new DownloadPage({.downloadDirectory = [folder]() -> Result<QString> { return folder; }}, &window);
    column->addWidget(page);
    window.resize(size);
    window.show();
    // One pass of events before the first look at isLoading gives work that was queued on showing
    // a chance to begin.
    QCoreApplication::processEvents();
    // When the five seconds run out, the picture is taken of whatever the page shows by then.
    const QDeadlineTimer deadline(5000);
    while (page->isLoading() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Stopping a loader at a fixed share of its cycle makes the picture repeatable: a cycle of
    // 1000 ms would stand at 400. It is paused first so that it does not run on from there.
    for (VLoader* loader : window.findChildren<VLoader*>()) {
        loader->cycle().pause();
        loader->cycle().setCurrentTime(int(loader->cycle().duration() * 0.4));
    }
    QCoreApplication::processEvents();
    auto* picture = new QLabel;
    const QPixmap shot = window.grab();
    picture->setPixmap(shot);
    // On a screen with a scale of 2, the 400 by 560 window gives a pixmap of 800 by 1120. Dividing
    // by the scale keeps the label at the size of the window.
    picture->setFixedSize(shot.deviceIndependentSize().toSize());
    return picture;
}

// The pictures are taken while the sheet is being built, so the builder itself runs the event loop
// and can wait up to five seconds for each of the three.
const bool downloadsPage = add(QStringLiteral("downloads_page"), [](const Context& c) -> QWidget* {
    auto* sheet = new Sheet(c.parent);
    const QString files = folders().files.path();
    const QString empty = folders().empty.path();
    sheet->section(QStringLiteral("DownloadPage · by day · narrow, wide"),
                   column({pictured(c, kNarrow, files), pictured(c, kWide, files)}));
    sheet->section(QStringLiteral("DownloadPage · empty"), pictured(c, kNarrow, empty));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
