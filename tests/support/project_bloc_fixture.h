#pragma once

#include "features/project/presentation/bloc/project_bloc.h"

#include <memory>

namespace velmora {
class AppUserCubit;
class BoxStore;
class ResearchService;
} // namespace velmora

namespace velmora::test {

// The project feature's real state machine over its repository: the person's project box in `boxes`
// and the server behind `service`.
std::shared_ptr<ProjectBloc> makeProjectBloc(const std::shared_ptr<ResearchService>& service, BoxStore& boxes,
                                             AppUserCubit& users);

} // namespace velmora::test
