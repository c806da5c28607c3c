/*
 * Wires the project feature's layers into a working bloc for tests: a local source on the person's
 * box and a remote source on the service meet in one repository, the use cases share it, and the
 * bloc gets them together with the user holder.
 */
#include "project_bloc_fixture.h"

#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "features/project/data/repositories/project_repository_impl.h"
#include "features/project/data/source/local/project_local_data_source_impl.h"
#include "features/project/data/source/remote/project_remote_data_source_impl.h"

#include "async.h"

namespace velmora::test {

ProjectBloc::UseCases projectUseCases(const std::shared_ptr<ProjectRepository>& repository)
{
    // Designated initialisers have to follow the order in which UseCases declares its fields. They
    // are all given the same repository, so a change made through one goes to the box and server
    // the others read.
    return {
        .createProject = std::make_shared<CreateProject>(repository),
        .updateProject = std::make_shared<UpdateProject>(repository),
        .getProject = std::make_shared<GetProject>(repository),
        .getProjectTasks = std::make_shared<GetProjectTasks>(repository),
        .updateProjectTask = std::make_shared<UpdateProjectTask>(repository),
        .createProjectTask = std::make_shared<CreateProjectTask>(repository),
        .markMilestoneComplete = std::make_shared<MarkMilestoneComplete>(repository),
        .getArticles = std::make_shared<GetArticles>(repository),
    };
}

std::shared_ptr<ProjectBloc> makeProjectBloc(const std::shared_ptr<ResearchService>& service, BoxStore& boxes,
                                             AppUserCubit& users)
{
    // The local source is built on an opened box, so the opening is awaited before the repository
    // is put together.
    const std::shared_ptr<Box> box = await(boxes.openBox(BoxNames::project, BoxContent::Personal)).value();
    auto repository = std::make_shared<ProjectRepositoryImpl>(std::make_shared<ProjectLocalDataSourceImpl>(box),
                                                              std::make_shared<ProjectRemoteDataSourceImpl>(service));
    return std::make_shared<ProjectBloc>(projectUseCases(repository), users);
}

} // namespace velmora::test
