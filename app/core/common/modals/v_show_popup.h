#pragma once

#include <QCoro/QCoroTask>

#include <QRect>

#include <any>

class QWidget;

namespace velmora {

// A small panel over the window, opened from `anchor` (a button, a place in a text): above it at the
// content's own size, under it when there is no room above, kept inside the window. A press outside
// or Escape closes it; the window beneath stays undimmed. The task completes like a sheet's, with what
// the content closes it with (`PresenterOverlay::of(content)->close(result)`), empty otherwise.
// `anchorRect` is in `anchor`'s coordinates; its whole rectangle when empty.
QCoro::Task<std::any> vShowPopup(QWidget* content, QWidget* anchor, QRect anchorRect = {});

} // namespace velmora
