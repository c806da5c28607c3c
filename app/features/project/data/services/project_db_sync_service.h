#pragma once

#include "core/common/cubits/bus_listening.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

namespace velmora {

class AppSocketCubit;
class AppUserCubit;
class ProjectLocalDataSource;
class ProjectRepository;

// Keeps the project box in step with the server for the whole run: the bus announces changes of
// "project.project" and "project.article" records, and the cache re-reads or drops what they name.
// A notice's id names a record, never whose it is: the project re-read is always the signed-in
// person's own, and a deletion clears the cache only when it names the cached project.
class ProjectDbSyncService final : public QObject {
public:
    struct Dependencies {
        std::shared_ptr<AppSocketCubit> socket;
        std::shared_ptr<const AppUserCubit> users;
        std::shared_ptr<ProjectRepository> repository;
        std::shared_ptr<ProjectLocalDataSource> local;
    };

    explicit ProjectDbSyncService(Dependencies dependencies, QObject* parent = nullptr);

    // Follows the bus from now on; called once at start-up (a second call changes nothing).
    void startListening();

    // Starts the work one notice asks for; the task ends when it is done (the bus does not wait for it).
    QCoro::Task<> handleSocketMessage(QString type, Json payload);

private:
    QCoro::Task<> syncProject(qint64 recordId);
    QCoro::Task<> deleteProjects(std::vector<qint64> ids);
    QCoro::Task<> syncProjectArticle(qint64 id);
    QCoro::Task<> deleteProjectArticles(std::vector<qint64> ids);

    Dependencies dependencies_;
    BusListening listening_;
};

} // namespace velmora
