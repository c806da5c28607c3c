/*
 * Shows a PDF in a scaffold with a title, moving between three stacked pages: a loader, the
 * document, and an error card with a retry button. The bytes come from a source function that is
 * called anew for each attempt, so the widget does not know where they come from. An attempt goes
 * from fetching to presenting the bytes and then to settling, once the PDF library reports an end
 * state. The buffer holding the bytes has to outlive the document's use of it, which dictates the
 * order of closing and replacing.
 */
#include "core/common/widgets/v_document_preview.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/error/failure_text.h"
#include "core/l10n/core_texts.h"
#include "core/services/downloads/file_downloads.h"
#include "core/services/research/research_file_download_url.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/l10n_helper.h"

#include <QBuffer>
#include <QEvent>
#include <QPdfDocument>
#include <QPdfView>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr int kFailureWidth = 420;

} // namespace

VLabel* VDocumentPreview::titleLabel() const
{
    // The label is looked up by object name inside the app bar; the result is null when there is
    // no bar or no such label.
    return scaffold_->appBar() ? scaffold_->appBar()->findChild<VLabel*>(QStringLiteral("title")) : nullptr;
}

DocumentSource serverDocument(std::shared_ptr<FileDownloads> downloads, const ResearchFileDownloadUrl& file)
{
    // The closure shares ownership of the downloads service and keeps its own copy of the file, so
    // it can be called again for a retry after the caller's objects are gone.
    return [downloads = std::move(downloads), file] { return downloads->fetch(file); };
}

VDocumentPreview::VDocumentPreview(LocalizedText title, DocumentSource source, std::function<void()> onClose,
                                   QWidget* parent)
    : QWidget(parent), source_(std::move(source))
{
    const CoreTexts& texts = l10n(this).core();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    std::vector<QWidget*> actions;
    // The close button exists only when the caller gave something to run; an empty std::function
    // would throw when called.
    if (onClose) {
        auto* close = new VIconButton(QStringLiteral("close"), 24, ThemeColor(&ColorScheme::onSurface),
                                      texts.documentPreviewClose());
        close->setObjectName(QStringLiteral("close"));
        connect(close, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
        actions.push_back(close);
    }

    auto* bodyBox = new QWidget;
    body_ = new QStackedLayout(bodyBox);

    loading_ = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new VLoader(3, 32), 0, Qt::AlignCenter);
    body_->addWidget(loading_);

    document_ = new QPdfDocument(this);
    view_ = new QPdfView;
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setPageSpacing(int(tokens::spaceMd));
    view_->setDocumentMargins(QMargins(int(tokens::spaceLg), int(tokens::spaceLg), int(tokens::spaceLg), int(tokens::spaceLg)));
    view_->setFrameShape(QFrame::NoFrame);
    view_->setAutoFillBackground(true);
    body_->addWidget(view_);

    failed_ = new QWidget;
    auto* failedColumn = new QVBoxLayout(failed_);
    failedColumn->addStretch(1);
    // The card starts without a message; setStatus() fills it in before the failure page is shown.
    failure_ = new VAlertCard(AlertType::error, QString());
    failure_->setFixedWidth(kFailureWidth);
    failedColumn->addWidget(failure_, 0, Qt::AlignHCenter);
    failedColumn->addSpacing(int(tokens::spaceLg));
    retry_ = new VElevatedButton(texts.tryAgainRetry(), [this] { reload(); });
    retry_->setFixedWidth(kFailureWidth);
    failedColumn->addWidget(retry_, 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);
    body_->addWidget(failed_);

    // The pages are pictures a reader cannot read; the document is named by its title.
    setAccessibleRole(view_, QAccessible::Document);
    // The title is copied into this callback because it is moved into the scaffold just below;
    // swapping the two steps would leave an emptied function here.
    keepTranslated(view_, [view = view_, title](const AppLocalizations& texts) { view->setAccessibleName(title(texts)); });
    scaffold_ = new VLayout(bodyBox, {.title = std::move(title),
                                      .titleStyle = textTheme().titleMedium.withSize(16).withWeight(600),
                                      .actions = std::move(actions),
                                      // The pages take the whole body, not a body at its own size.
                                      .alignment = {}});
    page->addWidget(scaffold_);
    colourPagesBackground();
    // The first attempt starts inside the constructor, so its change to loading is emitted before
    // a caller can connect to statusChanged.
    reload();
}

VDocumentPreview::~VDocumentPreview()
{
    // The document reads from the buffer until it is closed.
    document_->close();
}

void VDocumentPreview::changeEvent(QEvent* event)
{
    // The pages lie on a quiet container colour of the theme, which the view paints as its "dark" role.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        colourPagesBackground();
    }
    QWidget::changeEvent(event);
}

void VDocumentPreview::colourPagesBackground()
{
    // Starts from the view's current palette so that only the one role changes. It is set on the
    // view, not on this widget, so it does not send this widget another PaletteChange and loop
    // through changeEvent().
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Dark, appTheme(this).colors.surfaceContainerHigh);
    view_->setPalette(palette);
}

void VDocumentPreview::reload()
{
    setStatus(Status::loading);
    // Passing this as the context ties the callback to the widget's lifetime: if the preview is
    // destroyed during the fetch, present() is not called.
    QCoro::connect(source_(), this, [this](const Result<QByteArray>& bytes) { present(bytes); });
}

void VDocumentPreview::present(const Result<QByteArray>& bytes)
{
    if (!bytes) {
        setStatus(Status::failed, bytes.error());
        return;
    }
    // On a retry the document may still refer to the previous buffer, so it is closed before that
    // buffer is deleted.
    document_->close();
    delete bytes_;
    bytes_ = new QBuffer(this);
    bytes_->setData(*bytes);
    bytes_->open(QIODevice::ReadOnly);
    // Loading may end before load() returns or later: both ways end in settle().
    connect(document_, &QPdfDocument::statusChanged, this, &VDocumentPreview::settle);
    // The document reads from the buffer and does not copy it up front, so the buffer is kept as a
    // member and not as a local.
    document_->load(bytes_);
    // If the signal has already settled the attempt during load(), status_ is no longer loading
    // and this call returns at once.
    settle();
}

void VDocumentPreview::settle()
{
    const QPdfDocument::Status loaded = document_->status();
    // Two conditions let a call through: the attempt is still open, and the document has reached
    // an end state. Intermediate states such as Loading are passed over until the next signal.
    if (status_ != Status::loading || (loaded != QPdfDocument::Status::Ready && loaded != QPdfDocument::Status::Error)) {
        return;
    }
    // Each attempt makes its own connection in present(), so it is removed here; otherwise retries
    // would pile up connections.
    disconnect(document_, &QPdfDocument::statusChanged, this, &VDocumentPreview::settle);
    // A document that loads but has no pages counts as a failure, since the view would have
    // nothing to show.
    if (loaded == QPdfDocument::Status::Ready && document_->pageCount() > 0) {
        setStatus(Status::ready);
    } else {
        setStatus(Status::failed, {FailureKind::UnreadableReply, QStringLiteral("the file is not a readable PDF")});
    }
}

void VDocumentPreview::setStatus(Status status, const Failure& failure)
{
    status_ = status;
    switch (status) {
    case Status::loading:
        body_->setCurrentWidget(loading_);
        break;
    case Status::ready:
        body_->setCurrentWidget(view_);
        break;
    case Status::failed:
        // The failure is used in this state only; the other two ignore the argument.
        failure_->setMessage(failureText(failure, l10n(this)));
        body_->setCurrentWidget(failed_);
        break;
    }
    // Emitted last, so that a listener finds status_ and the visible page already changed.
    emit statusChanged(status);
}

} // namespace velmora
