// Files: the download button in its three states (a real transfer from an in-process stand-in,
// held at 42 %), file cards of every type and form, and the PDF preview.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_document_preview.h"
#include "core/common/widgets/v_download_button.h"
#include "core/common/widgets/v_file_card.h"
#include "core/common/widgets/v_label.h"
#include "core/l10n/core_texts.h"
#include "core/services/downloads/download_index.h"
#include "core/services/downloads/file_downloads.h"
#include "core/theme/app_theme.h"
#include "l10n/app_localizations.h"

#include "accounts/demo_accounts.h"
#include "records/record_store.h"
#include "research_testbed.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QVBoxLayout>

namespace velmora::gallery {
namespace {

// Shows download buttons, file cards and a PDF preview over an in-process server, a signed-in
// service and a temporary download folder. filesBed makes these on first use and keeps them for
// later pictures. Its constructor puts three attachments on the server and a copy of one on disk,
// which gives the buttons their different starting points. The sheet is laid out first; two
// callbacks in whenShown then start the transfers and wait for the preview, since both need a
// running event loop.
constexpr qsizetype kFileBytes = 100 * 1024;
// With a file of 100 KiB each KiB is one percent, so 43'008 of 102'400 bytes is exactly 42 %.
constexpr qsizetype kHeldAt = 42 * 1024;

// The stand-in, a signed-in service and a download folder, made once for every picture.
struct FilesBed {
    // The order of these members matters. The downloads object uses the service and the folder,
    // and being declared after them it is destroyed before them.
    test::ResearchTestbed bed;
    QTemporaryDir folder;
    std::shared_ptr<FileDownloads> downloads;
    // `fresh` is left without a local copy, `held` is the one whose transfer is stopped halfway,
    // and `kept` is the one with a copy on disk.
    ResearchFileDownloadUrl fresh;
    ResearchFileDownloadUrl held;
    ResearchFileDownloadUrl kept;

    FilesBed()
    {
        bed.signInDemoUser();
        downloads = std::make_shared<FileDownloads>(FileDownloads::Dependencies{
            .research = bed.service, .downloadFolder = [path = folder.path()]() -> Result<QString> { return path; }});
        fresh = attachment("Literature review.pdf");
        held = attachment("Defence slides.pptx");
        kept = attachment("Thesis Template.docx");
        // The copy has the name and the length of the attachment it belongs to.
        const QString copy = QDir(folder.path()).filePath(QStringLiteral("Thesis Template.docx"));
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(kFileBytes, 'x')) != kFileBytes) {
            throw std::runtime_error("the gallery cannot write its download folder");
        }
        // Closing writes out the buffered bytes, so the file is complete before the index is told
        // about it.
        file.close();
        // Ties the attachment to its copy. Without this entry the folder would hold a file that
        // nothing connects with `kept`.
        DownloadIndex(folder.path()).remember(kept, copy).value();
    }

    // Creates a file record on the server, attached to the demo person's partner record, and
    // returns the reference a download needs. The partner is found by comparing e-mail addresses;
    // the search does not stop at a match, so a later match would replace an earlier one, and with
    // none the id stays 0.
    ResearchFileDownloadUrl attachment(const std::string& name)
    {
        standin::RecordStore& records = bed.standin.server().records();
        standin::RecordId partner = 0;
        for (const standin::Json& each : records.all("res.partner")) {
            if (each.value("email", std::string()) == standin::verifiedDemoAccount().email) {
                partner = each["id"].get<standin::RecordId>();
            }
        }
        // The content is stored as base64 text, so 102'400 bytes become 136'536 characters, while
        // file_size states the length after decoding.
        const standin::RecordId id = records.create(
            "ir.attachment", {{"name", name}, {"mimetype", "application/octet-stream"}, {"file_size", kFileBytes},
                              {"res_model", "res.partner"}, {"res_id", partner},
                              {"datas", QByteArray(kFileBytes, 'v').toBase64().toStdString()}});
        return {.id = id, .model = QStringLiteral("ir.attachment"), .field = QStringLiteral("datas")};
    }
};

// A plain pointer instead of a static object, so that the time of its deletion can be chosen.
FilesBed* theFilesBed = nullptr;

// Makes the bed on the first call and returns the same one until the application object is
// destroyed. The clean-up routine must be a plain function pointer, which is why its lambda
// captures nothing and reaches the bed through the variable above. That variable is set to null
// before the deletion starts, so it never points to a bed that is already going.
FilesBed& filesBed()
{
    if (!theFilesBed) {
        theFilesBed = new FilesBed;
        // Gone with the application, while the objects of its event loop still exist.
        qAddPostRoutine([] { delete std::exchange(theFilesBed, nullptr); });
    }
    return *theFilesBed;
}

// Draws a one-page PDF in memory. The inner block is needed: the painter is destroyed first and
// then the writer, which completes the document. Reading the buffer while they were still alive
// could give a file without its end.
QByteArray samplePdf(const SampleTexts& s)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        // Set before the painter starts, because it fixes the units of the drawing. At 96 to the
        // inch the A5 page is about 559 wide, so text that starts at 48 and is 460 wide fits.
        writer.setResolution(96);
        QPainter painter(&writer);
        const TextTheme text = AppTheme::buildTextTheme();
        painter.setFont(text.headlineSmall.font());
        painter.drawText(QRectF(48, 64, 460, 40), s.previewHeading);
        painter.setFont(text.bodyLarge.font());
        painter.drawText(QRectF(48, 120, 460, 200), Qt::TextWordWrap, s.previewBody);
        painter.setPen(QPen(QColor(0x0077B5), 2));
        painter.drawLine(QPointF(48, 108), QPointF(200, 108));
    }
    return buffer.data();
}

// Puts a caption under a view. Adding the view to the layout makes the new box its parent,
// whatever parent it was created with, so the box then owns it.
QWidget* captioned(QWidget* view, const QString& caption)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(view, 0, Qt::AlignHCenter);
    column->addWidget(new VLabel(caption, AppTheme::buildTextTheme().bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant)),
                      0, Qt::AlignHCenter);
    return box;
}

const bool registered = add(QStringLiteral("files"), [](const Context& c) -> QWidget* {
    const SampleTexts& s = c.samples;
    const AppLocalizations& t = c.texts;
    FilesBed& files = filesBed();
    auto* sheet = new Sheet(c.parent);

    // Each button gets its state from the attachment it is given. The large and small buttons for
    // the same attachment share one downloads object, so they show the same file at two sizes.
    // captioned later moves them from this parent into their boxes.
    auto* idle = new VDownloadButton(files.downloads, files.fresh, s.fileReview, {}, c.parent);
    auto* downloading = new VDownloadButton(files.downloads, files.held, s.fileSlides, {}, c.parent);
    auto* downloaded = new VDownloadButton(files.downloads, files.kept, s.fileTemplate, {}, c.parent);
    auto* smallIdle = new VDownloadButton(files.downloads, files.fresh, s.fileReview, {.iconSize = 20}, c.parent);
    auto* smallDownloading = new VDownloadButton(files.downloads, files.held, s.fileSlides, {.iconSize = 20}, c.parent);
    sheet->section(QStringLiteral("VDownloadButton"),
                   row({captioned(idle, t.core().downloadButtonDownload()), captioned(downloading, t.core().downloadButtonDownloading()),
                        captioned(downloaded, t.core().downloadButtonOpenFile()), captioned(smallIdle, QStringLiteral("20")),
                        captioned(smallDownloading, QStringLiteral("20"))},
                       false, 32));
    // Capturing `files` by reference refers to the bed itself and not to the local name, so it
    // stays valid after the builder returns. The buttons are captured as copied pointers.
    c.whenShown.push_back([&files, downloading, smallDownloading] {
        for (VDownloadButton* button : {downloading, smallDownloading}) {
            // Must come before startDownload, because it shapes the next matching request, and it
            // is repeated for each button. The server sends 42 KiB and then pauses for 600'000 ms,
            // ten minutes, so the transfer stands still while the picture is taken.
            files.bed.standin.server().routes().deliverNext(QStringLiteral("/api/content/"),
                                                            {.pieceBytes = kHeldAt, .pauseMs = 10 * 60 * 1000});
            button->startDownload();
            // Waits for the first progress before going on to the next button. The result is not
            // used, so after ten seconds without progress the gallery carries on.
            [[maybe_unused]] const bool started = QTest::qWaitFor([button] { return button->progress() > 0; }, 10'000);
        }
    });

    // Kept in a variable because the selection is set by a call after construction.
    auto* selected = new VFileCard({.name = s.fileSlides, .size = QStringLiteral("2.40 MB"), .path = s.fileOrigin,
                                    .mimeType = QStringLiteral("application/vnd.ms-powerpoint"), .selectable = true},
                                   c.parent);
    selected->setSelected(true);
    // The cards vary one thing or another: a download button at the end, a status label with its
    // colour, a place under the home folder, a long name, and compact cards with and without an
    // index. The sizes are ready-made texts and have no connection with the length of the files on
    // the server.
    sheet->section(QStringLiteral("VFileCard"),
                   column({
                       new VFileCard({.name = s.fileReview, .size = QStringLiteral("812.40 KB"), .path = s.fileOrigin,
                                      .trailing = new VDownloadButton(files.downloads, files.fresh, s.fileReview, {}, c.parent),
                                      .statusLabel = s.tagPaid, .statusColor = ThemeColor(&CustomColors::success)},
                                     c.parent),
                       new VFileCard({.name = s.fileTemplate, .size = QStringLiteral("48.00 KB"),
                                      .path = QDir::homePath() + QStringLiteral("/Downloads/Velmora/") + s.fileTemplate,
                                      .trailing = new VDownloadButton(files.downloads, files.kept, s.fileTemplate, {}, c.parent)},
                                     c.parent),
                       selected,
                       new VFileCard({.name = s.fileNotes, .size = QStringLiteral("3.10 KB"), .path = s.fileOrigin,
                                      .statusLabel = s.tagPending, .statusColor = ThemeColor(&CustomColors::warning),
                                      .selectable = true},
                                     c.parent),
                       new VFileCard({.name = s.fileLongName, .size = QStringLiteral("1.02 MB"), .path = s.fileOrigin}, c.parent),
                       row({new VFileCard({.index = 0, .name = s.fileReview, .compact = true}, c.parent),
                            new VFileCard({.index = 1, .name = s.fileTemplate, .compact = true}, c.parent),
                            new VFileCard({.name = s.fileNotes, .compact = true}, c.parent)},
                           true),
                   }));

    const QByteArray pdf = samplePdf(s);
    // The title and the bytes are captured by value, because both functions may be called after
    // the builder has returned. The loading function is a coroutine that returns the bytes at
    // once, without a request.
    auto* preview = new VDocumentPreview(
        [title = s.previewTitle](const AppLocalizations&) { return title; },
        [pdf]() -> QCoro::Task<Result<QByteArray>> { co_return pdf; }, [] {}, c.parent);
    // Keeps the section at one height, whatever the height of the page in the document.
    preview->setFixedHeight(420);
    sheet->section(QStringLiteral("VDocumentPreview"), preview);
    // A status other than loading ends the wait, so a failure does not use up the ten seconds. The
    // pause after it keeps the event loop running, which a plain sleep would not, so pages
    // finished by the worker can still reach the widget.
    c.whenShown.push_back([preview] {
        [[maybe_unused]] const bool loaded =
            QTest::qWaitFor([preview] { return preview->status() != VDocumentPreview::Status::loading; }, 10'000);
        // The pages are drawn by a worker thread once laid out.
        QTest::qWait(300);
    });
    return sheet;
});

} // namespace
} // namespace velmora::gallery
