#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

namespace velmora {

// The two sheets that ask for the permission to show notifications. Each button first closes its
// sheet, then runs its action. The ask sheet cannot be dismissed by a press outside or Escape; the
// permanently-denied one can. Each completes when its sheet is closed.
QCoro::Task<> showNotificationPermissionAskSheet(QWidget* context, std::function<void()> onAllow,
                                                 std::function<void()> onNotNow);
QCoro::Task<> showNotificationPermissionPermanentlyDeniedSheet(QWidget* context, std::function<void()> onNotNow,
                                                               std::function<void()> onOpenSettings);

} // namespace velmora
