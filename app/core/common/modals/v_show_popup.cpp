/*
 * Opens a raised panel next to a widget or a part of it. The anchor rectangle is settled in the
 * widget's own coordinates, then moved to the window's for the overlay, whose result the task
 * awaits.
 */
#include "core/common/modals/v_show_popup.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/presenter_panel.h"
#include "core/theme/tokens.h"

#include <QRect>

namespace velmora {

QCoro::Task<std::any> vShowPopup(QWidget* content, QWidget* anchor, QRect anchorRect)
{
    const int pad = int(tokens::spaceSm);
    // A raised surface tone sets it off the undimmed page (no shadow: its content repaints often).
    auto* panel = new PresenterPanel(content, PresenterPanel::Corners::all(tokens::radiusMedium),
                                     QMargins(pad, pad, pad, pad), nullptr,
                                     ThemeColor(&ColorScheme::surfaceContainerHigh));
    panel->setObjectName(QStringLiteral("popupPanel"));
    // A rectangle with no width or no height counts as empty too, so a zero-width text caret gives
    // the whole widget.
    const QRect local = anchorRect.isEmpty() ? anchor->rect() : anchorRect;
    // Only the corner is mapped; the size carries over. With the anchor at (100, 40) in its
    // window, a rectangle at (10, 5) lands at (110, 45).
    const QRect inWindow(anchor->mapTo(anchor->window(), local.topLeft()), local.size());
    PresenterOverlay* overlay = PresenterOverlay::open(anchor, panel,
                                                       {.placement = PanelPlacement::anchored,
                                                        .barrier = Qt::transparent,
                                                        .barrierDismissible = true,
                                                        .escapeDismissible = true,
                                                        .anchor = inWindow});
    co_return co_await overlay->result();
}

} // namespace velmora
