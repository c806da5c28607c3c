#pragma once

#include "features/project/presentation/bloc/project_bloc.h"

#include <memory>

namespace velmora {
class AppUserCubit;
class BoxStore;
class ProjectRepository;
class ResearchService;
} // namespace velmora

namespace velmora::test {

// Every use case of the project feature over one repository.
ProjectBloc::UseCases projectUseCases(const std::shared_ptr<ProjectRepository>& repository);

// The project feature's real state machine over its repository: the person's project box in `boxes`
// and the server behind `service`.
std::shared_ptr<ProjectBloc> makeProjectBloc(const std::shared_ptr<ResearchService>& service, BoxStore& boxes,
                                             AppUserCubit& users);

} // namespace velmora::test
