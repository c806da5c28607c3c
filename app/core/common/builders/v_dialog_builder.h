#pragma once

#include <QString>

class QWidget;

namespace velmora {

class PresenterOverlay;

// The wait dialog: the message in bold at 16 over a small spinner and "Please wait...", in the
// standard dialog whose barrier does not close it. The caller closes it when its work ends:
// `overlay->close()` on the overlay returned.
PresenterOverlay* vLoadingDialog(QWidget* context, const QString& message);

} // namespace velmora
