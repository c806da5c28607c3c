/*
 * Lists the download folder on a worker thread and shows the result as day groups, or an empty
 * state when there is nothing. load() fills listed_, groupByDay() turns it into model rows, and
 * two nested stacks choose what is visible: pages_ switches between the loader and the frame,
 * body_ between the empty state and the list. A language change regroups listed_ without touching
 * the disk, while a confirmed deletion removes the file on a worker and then lists the folder
 * again. Both coroutines resume on a page that may be gone, so they check a QPointer after
 * waiting.
 */
#include "features/settings/presentation/pages/download_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/theme/tokens.h"
#include "core/utils/download_directory.h"
#include "core/utils/open_local_file.h"
#include "features/settings/l10n/settings_texts.h"
#include "features/settings/presentation/pages/download_groups.h"
#include "features/settings/presentation/widgets/download_list_model.h"
#include "features/settings/presentation/widgets/download_list_view.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcDownloadPage, "velmora.downloads.page")

constexpr qreal kEmptyIconSize = 80;
constexpr qreal kLoaderSize = 36;
constexpr qreal kLoaderLine = 3;

// The folder's files, read on a worker; a folder that cannot be had lists nothing.
std::vector<DownloadedFile> readFolder(const std::function<Result<QString>()>& downloadDirectory)
{
    // Runs on the worker thread, so it works from its argument alone and touches no widget.
    const Result<QString> folder = downloadDirectory();
    if (!folder) {
        qCWarning(lcDownloadPage).noquote() << "[DownloadPage] The download folder is not available:"
                                            << folder.error().message;
        return {};
    }
    return listDownloadedFiles(*folder);
}

} // namespace

DownloadPage::DownloadPage(DownloadPageOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), model_(std::make_unique<DownloadListModel>()),
      pages_(new QStackedWidget(this))
{
    // A caller may leave these options out; the defaults are filled in before loadFiles() and
    // groupByDay() use them without a check.
    if (!options_.downloadDirectory) {
        options_.downloadDirectory = helpers::getDownloadDirectory;
    }
    if (!options_.clock) {
        options_.clock = systemClock();
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pages_);

    loader_ = new QWidget;
    auto* loaderColumn = new QVBoxLayout(loader_);
    loaderColumn->addWidget(new VLoader(kLoaderLine, kLoaderSize, loader_), 0, Qt::AlignCenter);
    // Added first, so the stack opens on the loader, in step with loading_ starting as true.
    pages_->addWidget(loader_);

    body_ = new QStackedWidget;
    empty_ = buildEmptyState();
    body_->addWidget(empty_);
    list_ = new DownloadListView(*model_, body_);
    body_->addWidget(list_);
    // The list takes the whole body: it centres its own column.
    frame_ = new VLayout(body_, {.title = &SettingsTexts::downloadsTitle, .alignment = {}, .connectivity = options_.connectivity});
    frame_->setObjectName(QStringLiteral("downloadsFrame"));
    pages_->addWidget(frame_);

    connect(list_, &DownloadListView::openRequested, this, [](const QString& path) { helpers::openLocalFile(path); });
    connect(list_, &DownloadListView::deleteRequested, this,
            [this](const QString& path) { QCoro::connect(confirmDelete(path), this, [] {}); });

    // Both calls need the finished widgets. The first sets the texts and groups a listed_ that is
    // still empty; the second starts the real listing.
    keepTranslated(this, [this](const AppLocalizations& texts) { retranslate(texts); });
    loadFiles();
}

// Defined here because the header only forward-declares DownloadListModel, and unique_ptr needs
// the complete type to delete it.
DownloadPage::~DownloadPage() = default;

// The two labels are created without text; retranslate() finds them by the object names given here
// and dereferences the result, so the names must stay the same in both places.
QWidget* DownloadPage::buildEmptyState()
{
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("downloadsEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(int(tokens::spaceLg), 0, int(tokens::spaceLg), 0);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(new VIcon(QStringLiteral("download"), kEmptyIconSize, ThemeColor(&ColorScheme::primary), empty),
                      0, Qt::AlignHCenter);
    column->addSpacing(int(tokens::spaceLg));
    auto* title = new VLabel(QString(), textTheme().titleMedium.withWeight(600), std::nullopt, empty);
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(int(tokens::spaceSm));
    auto* subtitle = new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), empty);
    subtitle->setObjectName(QStringLiteral("emptySubtitle"));
    subtitle->setAlignment(Qt::AlignHCenter);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addStretch(1);
    return empty;
}

void DownloadPage::showLoading(bool loading)
{
    loading_ = loading;
    pages_->setCurrentWidget(loading ? loader_ : static_cast<QWidget*>(frame_));
}

void DownloadPage::loadFiles()
{
    // Returns as soon as load() first waits; the rest of the listing goes on from the event loop.
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> DownloadPage::load()
{
    showLoading(true);
    // The page can be closed while the worker reads. The pointer turns null then, and no member
    // may be touched after the wait until it has been checked.
    QPointer<DownloadPage> self(this);
    QFuture<std::vector<DownloadedFile>> listing =
        QtConcurrent::run([folder = options_.downloadDirectory] { return readFolder(folder); });
    std::vector<DownloadedFile> files = co_await listing;
    if (!self) {
        co_return;
    }
    // Kept beside the model, so that a language change can build the labels again from the same
    // files.
    listed_ = std::move(files);
    // The model and the visible body are settled before the loader goes away, and the signal comes
    // last, so a listener finds the page complete.
    groupByDay(l10n(this));
    body_->setCurrentWidget(listed_.empty() ? empty_ : static_cast<QWidget*>(list_));
    showLoading(false);
    emit filesLoaded();
}

void DownloadPage::retranslate(const AppLocalizations& texts)
{
    empty_->findChild<VLabel*>(QStringLiteral("emptyTitle"))->setText(texts.settings().downloadsEmptyTitle());
    empty_->findChild<VLabel*>(QStringLiteral("emptySubtitle"))->setText(texts.settings().downloadsEmptySubtitle());
    list_->setAccessibleName(texts.settings().downloadsTitle());
    // The day labels are stored as finished text in the groups, so a new language means grouping
    // again.
    groupByDay(texts);
}

void DownloadPage::groupByDay(const AppLocalizations& texts)
{
    // The clock is read at each grouping. A file saved at 23:50 and listed at 23:55 stands under
    // today; regrouped at 00:05, it moves to yesterday.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(options_.clock->currentMillis());
    model_->setGroups(groupDownloadsByDay(texts, listed_, now));
}

QWidget* DownloadPage::buildDeleteConfirmation()
{
    const SettingsTexts& texts = l10n(this).settings();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("deleteConfirmation"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new VLabel(texts.downloadsDeleteTitle(), textTheme().titleLarge.withWeight(600), std::nullopt, content);
    column->addWidget(title);
    column->addSpacing(int(tokens::spaceMd));
    auto* message = new VLabel(texts.downloadsDeleteMessage(), textTheme().bodyMedium,
                               ThemeColor(&ColorScheme::onSurfaceVariant), content);
    message->setWordWrap(true);
    column->addWidget(message);
    column->addSpacing(int(tokens::spaceXxl));

    // The overlay is looked up at the press, because this content is not inside one while it is
    // being built. The answer must stay a bool: confirmDelete() reads it back with any_cast<bool>,
    // which throws for another type.
    const auto closeWith = [content](bool confirmed) {
        if (PresenterOverlay* overlay = PresenterOverlay::of(content)) {
            overlay->close(confirmed);
        }
    };
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(tokens::spaceMd));
    buttons->addStretch(1);
    auto* cancel = new VOutlinedButton(texts.downloadsDeleteCancel(), [closeWith] { closeWith(false); }, content);
    cancel->setObjectName(QStringLiteral("cancelDelete"));
    buttons->addWidget(cancel);
    auto* confirm = new VElevatedButton(texts.downloadsDeleteConfirm(), [closeWith] { closeWith(true); },
                                        {.backgroundColor = ThemeColor(&ColorScheme::error),
                                         .foregroundColor = ThemeColor(&ColorScheme::onError)},
                                        content);
    confirm->setObjectName(QStringLiteral("confirmDelete"));
    // Both buttons take the wider of the two size hints, so they match whatever the language's
    // text lengths.
    const int buttonWidth = std::max(cancel->sizeHint().width(), confirm->sizeHint().width());
    cancel->setFixedWidth(buttonWidth);
    confirm->setFixedWidth(buttonWidth);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    return content;
}

// The path is taken by value, since a reference from the signal would not outlive the first wait.
// Nothing is deleted unless the dialog answers true.
QCoro::Task<> DownloadPage::confirmDelete(QString path)
{
    QPointer<DownloadPage> self(this);
    // A local: g++ 12 mishandles a braced temporary inside a co_await expression.
    const AlertDialogOptions options{.barrierDismissible = true};
    const std::any answer = co_await vShowAlertDialog(buildDeleteConfirmation(), this, options);
    // The order matters: an answer without a value counts as a refusal, and any_cast would throw
    // on it if has_value() were not asked first.
    if (!self || !answer.has_value() || !std::any_cast<bool>(answer)) {
        co_return;
    }
    // The deletion runs on a worker with its own copy of the path, so a slow disk does not hold up
    // the window.
    QFuture<bool> removal = QtConcurrent::run([path] { return QFile::remove(path); });
    const bool removed = co_await removal;
    if (!self) {
        co_return;
    }
    if (!removed) {
        // The file may be in use or already gone; the page stays as it was.
        qCWarning(lcDownloadPage).noquote() << "[DownloadPage] A file could not be deleted.";
        co_return;
    }
    // The folder is read afresh instead of dropping one row, which also brings in other changes
    // made to it since the last listing.
    loadFiles();
}

} // namespace velmora
