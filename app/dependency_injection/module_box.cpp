/*
 * Opens a named box through the locator's BoxStore and turns any error into a Cache failure whose
 * message names the box.
 */
#include "core/data/box_store.h"
#include "dependency_injection/feature_modules.h"
#include "dependency_injection/service_locator.h"

namespace velmora {

QCoro::Task<Result<std::shared_ptr<Box>>> openModuleBox(ServiceLocator& locator, QString name)
{
    auto box = co_await locator.get<BoxStore>()->openBox(name);
    if (!box) {
        co_return fail(FailureKind::Cache, QStringLiteral("The box %1 cannot be opened: %2").arg(name, box.error().message));
    }
    co_return box;
}

} // namespace velmora
