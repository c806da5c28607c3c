/*
 * Makes a two-second toast from the message and options and hands it to the registered presenter,
 * or to a temporary logging one when there is none.
 */
#include "core/utils/notify_user.h"

#include "dependency_injection/service_locator.h"

namespace velmora::helpers {

void notifyUser(QWidget* context, const QString& message, const NotifyOptions& options)
{
    const Toast toast{message, options.type, options.position, options.style, std::chrono::seconds(2)};
    if (sl().isRegistered<ToastPresenter>()) {
        sl().get<ToastPresenter>()->showToast(context, toast);
    } else {
        LoggingToastPresenter().showToast(context, toast);
    }
}

} // namespace velmora::helpers
