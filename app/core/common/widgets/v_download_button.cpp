#include "core/common/widgets/v_download_button.h"

#include "core/common/widgets/v_circular_progress_indicator.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/error/failure_text.h"
#include "core/l10n/core_texts.h"
#include "core/services/downloads/file_downloads.h"
#include "core/theme/app_theme.h"
#include "core/utils/notify_user.h"
#include "core/utils/open_local_file.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QGridLayout>
#include <QLocale>

namespace velmora {
namespace {

// The ring's square is the icon and 6 on each side; its line is 3 wide.
constexpr qreal kRingMargin = 12;
constexpr qreal kRingLine = 3;

} // namespace

VDownloadButton::VDownloadButton(std::shared_ptr<FileDownloads> downloads, ResearchFileDownloadUrl file, QString fileName,
                                 VDownloadButtonOptions options, QWidget* parent)
    : QWidget(parent),
      downloads_(std::move(downloads)),
      file_(std::move(file)),
      fileName_(std::move(fileName)),
      options_(std::move(options))
{
    const ThemeColor color = options_.color.value_or(ThemeColor(&ColorScheme::onSurface));
    action_ = new VIconButton(QStringLiteral("download"), options_.iconSize, color, QString(), this);
    connect(action_, &QAbstractButton::clicked, this, [this] {
        status_ == Status::downloaded ? openFile() : startDownload();
    });
    percent_ = new VLabel(QString(), AppTheme::buildTextTheme().bodySmall.withSize(10).withWeight(600));
    percent_->setAlignment(Qt::AlignCenter);
    ring_ = new VCircularProgressIndicator({.radius = (options_.iconSize + kRingMargin) / 2,
                                            .lineWidth = kRingLine,
                                            .percent = 0,
                                            .progressColor = ThemeColor(&ColorScheme::primary),
                                            .backgroundColor = ThemeColor(&ColorScheme::primary).withOpacity(0.15),
                                            .center = percent_},
                                           this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(action_, 0, 0, Qt::AlignCenter);
    layout->addWidget(ring_, 0, 0, Qt::AlignCenter);
    setFixedSize(sizeHint());

    // A copy kept by an earlier download counts only while it is still the same server file's.
    if (const std::optional<QString> copy = downloads_->localCopy(file_)) {
        localPath_ = *copy;
        status_ = Status::downloaded;
    }
    render();
}

VDownloadButton::~VDownloadButton()
{
    if (transfer_) {
        transfer_->cancel();
    }
}

QSize VDownloadButton::sizeHint() const
{
    const QSize button = action_->sizeHint();
    const QSize ring = ring_->sizeHint();
    return button.expandedTo(ring);
}

void VDownloadButton::startDownload()
{
    if (status_ == Status::downloading) {
        return;
    }
    auto prepared = downloads_->prepare(file_, fileName_);
    if (!prepared) {
        finish({DownloadOutcome::Status::Failed, QString(), prepared.error()});
        return;
    }
    transfer_ = std::move(*prepared);
    progress_ = 0;
    setStatus(Status::downloading);
    connect(transfer_.get(), &FileDownload::progressChanged, this, &VDownloadButton::showProgress);
    QCoro::connect(FileDownload::run(transfer_), this, [this](const DownloadOutcome& outcome) { finish(outcome); });
}

void VDownloadButton::openFile()
{
    if (localPath_.isEmpty() || !QFileInfo(localPath_).isFile()) {
        return;
    }
    helpers::openLocalFile(localPath_);
}

void VDownloadButton::setFileName(QString fileName)
{
    fileName_ = std::move(fileName);
    render();
}

void VDownloadButton::showProgress(qint64 received, qint64 total)
{
    // A server that does not say the size leaves the ring at 0 until the end.
    if (status_ != Status::downloading || total <= 0) {
        return;
    }
    progress_ = qBound(0.0, qreal(received) / qreal(total), 1.0);
    render();
}

void VDownloadButton::finish(const DownloadOutcome& outcome)
{
    transfer_.reset();
    switch (outcome.status) {
    case DownloadOutcome::Status::Completed:
        progress_ = 1;
        localPath_ = outcome.path;
        setStatus(Status::downloaded);
        break;
    case DownloadOutcome::Status::Cancelled:
        setStatus(Status::idle);
        break;
    case DownloadOutcome::Status::Failed: {
        progress_ = 0;
        setStatus(Status::idle);
        const AppLocalizations& texts = l10n(this);
        helpers::notifyUser(this, texts.core().downloadFailed(failureText(outcome.failure, texts)), {.type = FlushBarType::error});
        break;
    }
    }
}

void VDownloadButton::setStatus(Status status)
{
    status_ = status;
    render();
    emit statusChanged(status);
}

void VDownloadButton::render()
{
    const AppLocalizations& texts = l10n(this);
    const bool downloading = status_ == Status::downloading;
    action_->setVisible(!downloading);
    ring_->setVisible(downloading);
    ring_->setPercent(progress_);
    // The whole part of the percentage, written as the language writes numbers.
    percent_->setText(QLocale(texts.localeName()).toString(int(progress_ * 100)) + QLatin1Char('%'));
    ring_->setAccessibleName(texts.core().downloadButtonDownloading());
    const QString action = status_ == Status::downloaded ? texts.core().downloadButtonOpenFile() : texts.core().downloadButtonDownload();
    action_->setIconName(status_ == Status::downloaded ? QStringLiteral("file_open") : QStringLiteral("download"));
    action_->setAccessibleName(action);
    action_->setToolTip(options_.nameAsTooltip ? fileName_ : action);
}

} // namespace velmora
