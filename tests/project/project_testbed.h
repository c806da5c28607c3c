#pragma once

// The project feature's data layer against the in-process stand-in: the person signed in over the real
// server, the project box in a real box store on a clock the test moves, and the feature's remote data
// source, cache and repository as the module wires them.

#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "features/project/data/repositories/project_repository_impl.h"
#include "features/project/data/source/local/project_local_data_source_impl.h"
#include "features/project/data/source/remote/project_remote_data_source_impl.h"
#include "features/project/presentation/bloc/project_bloc.h"

#include "async.h"
#include "bus_testbed.h"
#include "failures.h"
#include "fakes/manual_clock.h"
#include "records/record_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

// The domain of the papers tab for a project.
inline Json papersOf(qint64 project)
{
    return Json::array({Json::array({"project_id", "=", project})});
}

// The domain of a milestone's task board.
inline Json boardOf(qint64 milestone)
{
    return Json::array({Json::array({"parent_id", "=", false}), Json::array({"milestone_id", "=", milestone})});
}

class ProjectTest : public ::testing::Test {
protected:
    ProjectTest()
        : partnerId(bed.signIn()),
          box(await(store->openBox(BoxNames::project, BoxContent::Personal)).value()),
          local(std::make_shared<ProjectLocalDataSourceImpl>(box, clock)),
          remote(std::make_shared<ProjectRemoteDataSourceImpl>(bed.service)),
          repository(std::make_shared<ProjectRepositoryImpl>(local, remote))
    {
    }

    standin::RecordStore& records() { return bed.standin.server().records(); }

    // ProjectBloc over the real use cases and repository.
    std::unique_ptr<ProjectBloc> makeBloc()
    {
        return std::make_unique<ProjectBloc>(ProjectBloc::UseCases{
                                                 .createProject = std::make_shared<CreateProject>(repository),
                                                 .updateProject = std::make_shared<UpdateProject>(repository),
                                                 .getProject = std::make_shared<GetProject>(repository),
                                                 .getProjectTasks = std::make_shared<GetProjectTasks>(repository),
                                                 .updateProjectTask = std::make_shared<UpdateProjectTask>(repository),
                                                 .createProjectTask = std::make_shared<CreateProjectTask>(repository),
                                                 .markMilestoneComplete =
                                                     std::make_shared<MarkMilestoneComplete>(repository),
                                                 .getArticles = std::make_shared<GetArticles>(repository),
                                             },
                                             *bed.users);
    }

    // The signed-in person's project as the server holds it.
    Project serverProject()
    {
        const auto project = await(remote->getProject(partnerId));
        if (!project) {
            throw std::runtime_error("the demo person has no project");
        }
        return *project;
    }

    // What the box holds under the key: the value, or null when it holds nothing.
    Json held(const QString& key)
    {
        const auto value = await(box->get(key));
        return value && *value ? **value : Json();
    }

    // Adds a paper to a project on the server, as the assistant does when it files one there.
    qint64 addPaper(qint64 project, const std::string& title)
    {
        return records().create("project.article", {{"title", title},
                                                    {"project_id", project},
                                                    {"authors", "Achieng, M."},
                                                    {"abstract", "A paper on " + title + "."},
                                                    {"journal", "Field Notes"},
                                                    {"published_date", "2024-02-01"},
                                                    {"quality_tier", "standard"}});
    }

    BusTestbed bed;
    qint64 partnerId;
    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> store = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<Box> box;
    std::shared_ptr<ProjectLocalDataSourceImpl> local;
    std::shared_ptr<ProjectRemoteDataSourceImpl> remote;
    std::shared_ptr<ProjectRepositoryImpl> repository;
};

// The failure a write or read ended with; an unexpected "(succeeded)" failure when it did not fail.
template <class T>
Failure failureIn(const Result<T>& result)
{
    return result ? Failure{FailureKind::Unexpected, QStringLiteral("(succeeded)")} : result.error();
}

} // namespace velmora::test
