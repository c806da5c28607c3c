#pragma once

// The feature modules: each registers its feature's data sources, repository, use cases, sync
// service and state holders in the locator, opening its box first when the feature caches. A module
// fails, and so stops start-up, when its box cannot be opened.

#include "core/data/box.h"
#include "core/error/failure.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace velmora {

class ServiceLocator;

QCoro::Task<Result<void>> initAuth(ServiceLocator& locator);
QCoro::Task<Result<void>> initLibrary(ServiceLocator& locator);
QCoro::Task<Result<void>> initProject(ServiceLocator& locator);
QCoro::Task<Result<void>> initService(ServiceLocator& locator);
QCoro::Task<Result<void>> initScholarship(ServiceLocator& locator);
QCoro::Task<Result<void>> initPayment(ServiceLocator& locator);
QCoro::Task<Result<void>> initChat(ServiceLocator& locator);
QCoro::Task<Result<void>> initNotification(ServiceLocator& locator);
QCoro::Task<Result<void>> initHome(ServiceLocator& locator);
QCoro::Task<Result<void>> initSettings(ServiceLocator& locator);

// Opens a module's box in the registered BoxStore; it stays open for the run. The failure names it.
QCoro::Task<Result<std::shared_ptr<Box>>> openModuleBox(ServiceLocator& locator, QString name);

} // namespace velmora
