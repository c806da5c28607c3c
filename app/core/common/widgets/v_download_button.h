#pragma once

#include "core/services/research/research_file_download_url.h"
#include "core/theme/theme_color.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace velmora {

class FileDownload;
class FileDownloads;
class VCircularProgressIndicator;
class VIconButton;
class VLabel;
struct DownloadOutcome;

struct VDownloadButtonOptions {
    qreal iconSize = 24;
    // The icons' colour; the on-surface colour when none.
    std::optional<ThemeColor> color;
    // The file's name as the tooltip, in place of the action's.
    bool nameAsTooltip = false;
};

// Downloads one server file into the application's download folder, showing the share received in
// a ring, then opens the copy (through openLocalFile, so only documents and pictures ever open).
// A file downloaded before (by any button, in any run) and still there shows as downloaded at once.
// A name without an extension gets the server file's (withServerExtension), so the copy opens in the
// program of its type.
// Leaving the screen during a transfer cancels it and removes what was written. A failure shows a
// toast and returns to the download action.
class VDownloadButton : public QWidget {
    Q_OBJECT
public:
    enum class Status { idle, downloading, downloaded };

    VDownloadButton(std::shared_ptr<FileDownloads> downloads, ResearchFileDownloadUrl file, QString fileName,
                    VDownloadButtonOptions options = {}, QWidget* parent = nullptr);
    ~VDownloadButton() override;

    Status status() const { return status_; }
    // The share of the file received, 0 to 1.
    qreal progress() const { return progress_; }
    // The local copy once downloaded.
    const QString& localPath() const { return localPath_; }

    void startDownload();
    void openFile();
    // The name the next download is saved under (a text that follows the window's language).
    void setFileName(QString fileName);
    const QString& fileName() const { return fileName_; }

    VIconButton* actionButton() const { return action_; }
    VCircularProgressIndicator* ring() const { return ring_; }
    VLabel* percentLabel() const { return percent_; }

    QSize sizeHint() const override;

signals:
    void statusChanged(VDownloadButton::Status status);

private:
    void setStatus(Status status);
    void showProgress(qint64 received, qint64 total);
    void finish(const DownloadOutcome& outcome);
    void render();

    std::shared_ptr<FileDownloads> downloads_;
    ResearchFileDownloadUrl file_;
    QString fileName_;
    VDownloadButtonOptions options_;
    Status status_ = Status::idle;
    qreal progress_ = 0;
    QString localPath_;
    std::shared_ptr<FileDownload> transfer_;
    VIconButton* action_;
    VCircularProgressIndicator* ring_;
    VLabel* percent_;
};

} // namespace velmora
