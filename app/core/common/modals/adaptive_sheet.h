#pragma once

#include <QCoro/QCoroTask>
#include <QMargins>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

struct AdaptiveSheetOptions {
    // A sheet (not a dialog) can be dragged down to close.
    bool enableDrag = false;
    // A press outside (or Escape) closes it.
    bool isDismissible = true;
    // A sheet even on a wide window.
    bool mobile = false;
};

// On a window at least 800 wide (unless `mobile`): a centred dialog at most 500 wide and 0.9 × the
// window's height, at the content's own height, with a round close button over its top-right corner.
// Otherwise a sheet along the bottom edge that may take the window's full height, transparent (the
// content paints its own surface). `build` makes the content; the task completes with what the
// content closes it with (`PresenterOverlay::of(content)->close(result)`), empty otherwise.
QCoro::Task<std::any> showAdaptiveBottomSheet(std::function<QWidget*()> build, QWidget* context,
                                              AdaptiveSheetOptions options = {});

struct ModalSheetOptions {
    bool enableDrag = false;
    // The content's share of the available height, when given.
    std::optional<qreal> heightFactor;
    // Neither a press outside nor Escape closes it by default (the desktop's close button does).
    bool isDismissible = false;
    bool mobile = false;
    QMargins padding;
};

// The standard sheet body: the content on the surface colour, shown through showAdaptiveBottomSheet;
// a sheet along the bottom edge has its top corners rounded by 16 design units, a dialog all four by
// the theme's large radius.
QCoro::Task<std::any> vShowModalBottomSheet(QWidget* content, QWidget* context, ModalSheetOptions options = {});

} // namespace velmora
