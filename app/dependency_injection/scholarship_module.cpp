/*
 * Wires the scholarship feature into the locator and the router through one FeatureEntry, which
 * holds a registration function and two routes. Registration only stores creators; objects are
 * built on lookup, down the chain of bloc, use case, repository, remote source and
 * ResearchService. The pages fetch their services when a route is built, so registration must have
 * run by then.
 */
#include "core/common/cubits/app_user_cubit.h"
#include "core/route/page_services.h"
#include "core/route/router_provider.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/scholarship/data/repositories/scholarship_repository_impl.h"
#include "features/scholarship/data/source/remote/scholarship_remote_data_source_impl.h"
#include "features/scholarship/domain/usecases/scholarship_use_cases.h"
#include "features/scholarship/presentation/bloc/scholarship_bloc.h"
#include "features/scholarship/presentation/pages/scholarship_subscribe_page.h"
#include "features/scholarship/presentation/pages/scholarships_page.h"

namespace velmora {

namespace {

template <class UseCase>
void registerUseCase(ServiceLocator& locator)
{
    // Binds the use case to this feature's repository; the unnamed namespace keeps the template
    // apart from namesakes in other modules. The inner lookup runs on every get, so no two use
    // cases share a repository.
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<ScholarshipRepository>()); });
}

} // namespace

// Scholarships: every operation goes to the server, so there is no box. Source, repository and use
// cases are made anew on each lookup; the one ScholarshipBloc lives for the run. The tab keeps its
// state across tab changes; the subscription opens over the shell.
FeatureEntry scholarshipFeature()
{
    return {
        .name = "initScholarship",
        .box = {},
        .personal = false,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>&) {
                // Registered under the interface: the locator finds an entry by its exact type, so
                // asking for the Impl class would throw. Adding the same type twice throws too, so
                // this function cannot run again until the locator is reset.
                locator.registerFactory<ScholarshipRemoteDataSource>(
                    [&locator] { return std::make_shared<ScholarshipRemoteDataSourceImpl>(locator.get<ResearchService>()); });
                locator.registerFactory<ScholarshipRepository>([&locator] {
                    return std::make_shared<ScholarshipRepositoryImpl>(locator.get<ScholarshipRemoteDataSource>());
                });
                registerUseCase<GetScholarshipStudyFields>(locator);
                registerUseCase<GetScholarshipCountries>(locator);
                registerUseCase<UserSubscribe>(locator);
                // The creator runs at the first get, not here, so AppUserCubit may be registered
                // after this feature. Building the bloc makes three use cases and, with them,
                // three repositories and three remote sources.
                locator.registerLazySingleton<ScholarshipBloc>([&locator] {
                    return std::make_shared<ScholarshipBloc>(ScholarshipBloc::Dependencies{
                        .users = locator.get<AppUserCubit>(),
                        .getCountries = locator.get<GetScholarshipCountries>(),
                        .getStudyFields = locator.get<GetScholarshipStudyFields>(),
                        .subscribe = locator.get<UserSubscribe>(),
                    });
                });
            },
        .routes = {{.path = QStringLiteral("/scholarships"),
                    .navigator = tabNavigatorKey,
                    .build =
                        [](const PageRequest& request) {
                            auto* page = new ScholarshipsPage(
                                {.users = request.locator.get<AppUserCubit>(), .connectivity = connectivityOf(request)});
                            RoutePage routed =
                                RouterProvider::buildPage(page, TransitionType::none, QStringLiteral("scholarships"));
                            // Set on the finished RoutePage, after buildPage has returned it; the
                            // subscription route leaves the flag at its default.
                            routed.keepAlive = true;
                            return routed;
                        },
                    .tab = 4},
                   {.path = QStringLiteral("/scholarship-subscribe"),
                    .navigator = shellNavigatorKey,
                    .build =
                        [](const PageRequest& request) {
                            // Each opening makes a new page around the same bloc, so what the bloc
                            // holds carries over from one opening to the next.
                            auto* page = new ScholarshipSubscribePage({.scholarships = request.locator.get<ScholarshipBloc>(),
                                                                       .connectivity = connectivityOf(request)});
                            return RouterProvider::buildPage(page, TransitionType::modal,
                                                             QStringLiteral("scholarship-subscribe"));
                        }}},
    };
}

} // namespace velmora
