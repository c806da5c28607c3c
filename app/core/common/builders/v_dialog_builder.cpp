/*
 * Puts a message, a spinner and a wait text into one widget, shows it as an alert dialog and hands
 * back the overlay around it, through which the caller closes it.
 */
#include "core/common/builders/v_dialog_builder.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/l10n/core_texts.h"
#include "core/theme/text_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

PresenterOverlay* vLoadingDialog(QWidget* context, const QString& message)
{
    // Created without a parent: the dialog that shows it takes its place in the widget tree.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("loadingDialog"));
    content->setFixedHeight(60);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new VLabel(message, textTheme().bodyMedium.withWeight(700).withSize(16), std::nullopt, content));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new VLoader(3, 20, content));
    row->addWidget(new VLabel(l10n(context).core().loadingDialogWait(), textTheme().bodyMedium, std::nullopt, content));
    row->addStretch(1);
    column->addLayout(row);
    [[maybe_unused]] auto shown = vShowAlertDialog(content, context);
    // Looked up only after the dialog is shown, because until then the content sits in no overlay.
    return PresenterOverlay::of(content);
}

} // namespace velmora
