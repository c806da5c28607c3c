#pragma once

#include "core/error/failure.h"
#include "core/utils/clock.h"
#include "features/settings/presentation/pages/download_groups.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;

namespace velmora {

class AppInternetConnectionCubit;
class AppLocalizations;
class DownloadListModel;
class DownloadListView;
class VLayout;

struct DownloadPageOptions {
    // The folder the page lists (made when missing).
    std::function<Result<QString>()> downloadDirectory;
    // Today and yesterday are days of this clock.
    std::shared_ptr<const Clock> clock;
    // The scaffold's connectivity notices.
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
};

// What the application saved to its download folder, grouped by the day each file last changed:
// open a file (documents and pictures open, anything else is shown in its folder) or delete it after
// a confirmation. The folder is listed when the page opens and again after each deletion.
class DownloadPage : public QWidget {
    Q_OBJECT
public:
    explicit DownloadPage(DownloadPageOptions options = {}, QWidget* parent = nullptr);
    ~DownloadPage() override;

    bool isLoading() const { return loading_; }
    VLayout* frame() const { return frame_; }
    DownloadListView* list() const { return list_; }
    DownloadListModel& files() const { return *model_; }
    QWidget* emptyState() const { return empty_; }

    // Lists the folder again.
    void loadFiles();

signals:
    // A listing is on screen.
    void filesLoaded();

private:
    // Texts and day labels in the window's language.
    void retranslate(const AppLocalizations& texts);
    // The files listed, under the day labels of `texts`.
    void groupByDay(const AppLocalizations& texts);
    QCoro::Task<> load();
    QCoro::Task<> confirmDelete(QString path);
    QWidget* buildEmptyState();
    QWidget* buildDeleteConfirmation();
    void showLoading(bool loading);

    DownloadPageOptions options_;
    std::unique_ptr<DownloadListModel> model_;
    std::vector<DownloadedFile> listed_;
    bool loading_ = true;
    QStackedWidget* pages_;
    QWidget* loader_;
    VLayout* frame_;
    QStackedWidget* body_;
    QWidget* empty_;
    DownloadListView* list_;
};

} // namespace velmora
