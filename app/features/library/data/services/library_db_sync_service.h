#pragma once

#include "core/common/cubits/bus_listening.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace velmora {

class AppSocketCubit;
class LibraryLocalDataSource;
class LibraryRepository;

// Keeps the library box in step with the server for the whole run: the bus announces changes of
// courses, templates, template categories and institutes, and the cache re-reads what they name
// (a re-read merges the record into its list) or drops what was deleted. It never tells the screens:
// they see the change on their next read, which goes to the server since a re-read replaces the
// list's stored query.
class LibraryDBSyncService final : public QObject {
public:
    struct Dependencies {
        std::shared_ptr<AppSocketCubit> socket;
        std::shared_ptr<LibraryRepository> repository;
        std::shared_ptr<LibraryLocalDataSource> local;
    };

    explicit LibraryDBSyncService(Dependencies dependencies, QObject* parent = nullptr);

    // Follows the bus from now on; called once at start-up (a second call changes nothing).
    void startListening();

    // Starts the work one notice asks for; the task ends when it is done (the bus does not wait for it).
    QCoro::Task<> handleSocketMessage(QString type, Json payload);

private:
    QCoro::Task<> syncCourse(qint64 id);
    QCoro::Task<> syncTemplate(qint64 id);
    QCoro::Task<> syncGuideline(qint64 id);
    QCoro::Task<> syncTemplateCategories(qint64 id);
    QCoro::Task<> deleteCourses(std::vector<qint64> ids);
    QCoro::Task<> deleteTemplates(std::vector<qint64> ids);
    QCoro::Task<> deleteGuidelines(std::vector<qint64> ids);
    QCoro::Task<> deleteTemplateCategories(std::vector<qint64> ids);

    Dependencies dependencies_;
    BusListening listening_;
};

} // namespace velmora
