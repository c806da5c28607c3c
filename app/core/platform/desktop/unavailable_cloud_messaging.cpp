/*
 * Every call here ends in the same exception, thrown by one shared helper.
 */
#include "core/platform/desktop/unavailable_cloud_messaging.h"

namespace velmora {

namespace {

[[noreturn]] void notAvailable()
{
    throw MissingPlatformImplementation(QString::fromLatin1(UnavailableCloudMessaging::kNotAvailable));
}

} // namespace

QCoro::Task<> UnavailableCloudMessaging::setAutoInitEnabled(bool)
{
    notAvailable();
    // Never reached, but co_return makes this function a coroutine: the exception is held in the
    // task and reaches the caller on awaiting it.
    co_return;
}

QCoro::Task<NotificationPermissionStatus> UnavailableCloudMessaging::requestPermission()
{
    notAvailable();
    co_return NotificationPermissionStatus::Denied;
}

QCoro::Task<std::optional<Secret>> UnavailableCloudMessaging::getToken()
{
    notAvailable();
    co_return std::nullopt;
}

} // namespace velmora
