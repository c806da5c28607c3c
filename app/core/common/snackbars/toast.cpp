/*
 * Writes each toast's message to the log, ignoring its context widget, type, position, style and
 * duration.
 */
#include "core/common/snackbars/toast.h"

#include <QLoggingCategory>

namespace velmora {
namespace {
Q_LOGGING_CATEGORY(lcToast, "velmora.toast")
}

void LoggingToastPresenter::showToast(QWidget*, const Toast& toast)
{
    qCInfo(lcToast).noquote() << QStringLiteral("[Toast] ") + toast.message;
}

} // namespace velmora
