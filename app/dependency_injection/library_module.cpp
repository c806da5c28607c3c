#include "core/data/box_names.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/library/data/repositories/library_repository_impl.h"
#include "features/library/data/source/local/library_local_data_source_impl.h"
#include "features/library/data/source/remote/library_remote_data_source_impl.h"
#include "features/library/domain/usecases/library_use_cases.h"

namespace velmora {

namespace {

template <class UseCase>
void registerUseCase(ServiceLocator& locator)
{
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<LibraryRepository>()); });
}

} // namespace

// The learning library: its box, data sources, repository and use cases. Every lookup makes new
// objects; the local sources share the one open box.
FeatureEntry libraryFeature()
{
    return {
        .name = "initLibrary",
        .box = BoxNames::library,
        .personal = true,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
                locator.registerFactory<LibraryRemoteDataSource>(
                    [&locator] { return std::make_shared<LibraryRemoteDataSourceImpl>(locator.get<ResearchService>()); });
                locator.registerFactory<LibraryLocalDataSource>([box] { return std::make_shared<LibraryLocalDataSourceImpl>(box); });
                locator.registerFactory<LibraryRepository>([&locator] {
                    return std::make_shared<LibraryRepositoryImpl>(locator.get<LibraryRemoteDataSource>(),
                                                                   locator.get<LibraryLocalDataSource>());
                });
                registerUseCase<GetCourses>(locator);
                registerUseCase<GetTemplates>(locator);
            },
    };
}

} // namespace velmora
