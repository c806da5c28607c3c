#pragma once

#include <QCoro/QCoroTask>
#include <QMargins>

#include <any>

class QWidget;

namespace velmora {

// The standard dialog's content box: at most 0.4 × the window's width kept within 400 and 600, at
// most 0.8 × its height, with 24 of space around the content.
qreal getMaxWidth(const QWidget* context);
qreal getMaxHeight(const QWidget* context);
QMargins getDefaultPadding();

struct AlertDialogOptions {
    // A press outside the dialog (or Escape) closes it.
    bool barrierDismissible = false;
};

// Opens the standard dialog holding `content` over the window of `context`: the surface colour,
// corners of 12, over a barrier of black at 54 %. The content closes it with
// `PresenterOverlay::of(content)->close(result)`; the task completes with that result.
QCoro::Task<std::any> vShowAlertDialog(QWidget* content, QWidget* context, AlertDialogOptions options = {});

} // namespace velmora
