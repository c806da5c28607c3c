/*
 * Opens content over the whole window, either bare or framed in a page whose one action closes it,
 * and completes with the overlay's result. The frame is optional, so `shown` stands for whichever
 * widget the overlay receives, and the steps after the branch treat both alike.
 */
#include "core/common/modals/v_full_screen_modal.h"

#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/l10n/core_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

namespace velmora {

QCoro::Task<std::any> vFullScreenModal(QWidget* context, QWidget* content, FullScreenModalOptions options)
{
    QWidget* shown = content;
    if (options.addlayout) {
        auto* exit = new VIconButton(QStringLiteral("fullscreen_exit"), 24, ThemeColor(&ColorScheme::onSurface),
                                     l10n(context).core().presenterExitFullScreen());
        exit->setObjectName(QStringLiteral("exitFullScreen"));
        auto* page = new VLayout(content, {.actions = {exit},
                                           .hideAppBar = false,
                                           .automaticallyImplyLeading = false,
                                           .canPop = true,
                                           .bodyPaddingOff = true});
        // The overlay is opened only after the page is built, so it has to be looked up at the
        // click. Having `page` as the context object ends the connection when the page is
        // destroyed, so the handler cannot run with a dangling pointer.
        QObject::connect(exit, &QAbstractButton::clicked, page, [page] {
            if (PresenterOverlay* overlay = PresenterOverlay::of(page)) {
                overlay->close();
            }
        });
        shown = page;
    }
    shown->setAutoFillBackground(false);
    PresenterOverlay* overlay = PresenterOverlay::open(context, shown,
                                                       {.placement = PanelPlacement::full,
                                                        .barrier = QColor(0, 0, 0, 0x8A),
                                                        .barrierDismissible = false,
                                                        .escapeDismissible = true});
    co_return co_await overlay->result();
}

} // namespace velmora
