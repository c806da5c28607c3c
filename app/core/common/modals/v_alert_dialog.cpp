/*
 * Limits a dialog's content by the size of the window, wraps it in a rounded panel and opens that
 * in a `PresenterOverlay`, whose result ends the task. The limits are worked out once, at opening,
 * so a later resize of the window leaves them as they were set.
 */
#include "core/common/modals/v_alert_dialog.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/presenter_panel.h"
#include "core/responsive/device_type.h"

#include <QWidget>

#include <algorithm>

namespace velmora {

namespace {

constexpr qreal kRadius = 12;

qreal windowHeight(const QWidget* context)
{
    return context->window()->height();
}

} // namespace

qreal getMaxWidth(const QWidget* context)
{
    // Windows 800, 1200 and 2000 wide give 320, 480 and 800, which become 400, 480 and 600.
    return std::clamp(0.4 * windowWidth(context), 400.0, 600.0);
}

qreal getMaxHeight(const QWidget* context)
{
    return 0.8 * windowHeight(context);
}

QMargins getDefaultPadding()
{
    return {24, 24, 24, 24};
}

QCoro::Task<std::any> vShowAlertDialog(QWidget* content, QWidget* context, AlertDialogOptions options)
{
    const QMargins padding = getDefaultPadding();
    content->setMaximumSize(int(getMaxWidth(context)), int(getMaxHeight(context)));
    auto* panel = new PresenterPanel(content, PresenterPanel::Corners::all(kRadius), padding);
    panel->setObjectName(QStringLiteral("alertDialog"));
    // The panel's limit is the content's plus the padding on both sides: 480 becomes 528.
    panel->setMaximumSize(content->maximumWidth() + padding.left() + padding.right(),
                          content->maximumHeight() + padding.top() + padding.bottom());
    PresenterOverlay* overlay = PresenterOverlay::open(
        context, panel,
        {.placement = PanelPlacement::centre,
         .barrier = QColor(0, 0, 0, 0x8A),
         .barrierDismissible = options.barrierDismissible,
         .escapeDismissible = options.barrierDismissible});
    co_return co_await overlay->result();
}

} // namespace velmora
