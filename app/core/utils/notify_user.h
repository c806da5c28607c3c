#pragma once

#include "core/common/snackbars/toast.h"

class QWidget;

namespace velmora::helpers {

struct NotifyOptions {
    FlushBarType type = FlushBarType::info;
    FlushbarPosition position = FlushbarPosition::bottom;
    FlushbarStyle style = FlushbarStyle::grounded;
};

// A short confirmation or error: a toast for 2 seconds, by default an information toast at the
// bottom. Shown by the registered ToastPresenter (the log's, while none is registered); returns at once.
void notifyUser(QWidget* context, const QString& message, const NotifyOptions& options = {});

} // namespace velmora::helpers
