/*
 * Builds the column a share dialog shows: the title, the text, one name per file, then the
 * buttons. A click runs the action behind its button and passes the result to finishIf, which
 * closes the surrounding overlay on true and leaves the panel open on false. Labels that depend on
 * the language start empty and are filled by the translation callback.
 */
#include "core/platform/desktop/share_options_panel.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/l10n/core_texts.h"
#include "core/theme/app_theme.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace velmora {

ShareOptionsPanel::ShareOptionsPanel(const ShareRequest& request, Actions actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shareOptions"));
    const TextTheme text = AppTheme::buildTextTheme();
    auto* title = new VLabel(QString(), text.titleLarge, ThemeColor(&ColorScheme::onSurface), this);
    auto* message = new VLabel(request.text, text.bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), this);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(tokens::spaceMd));
    layout->addWidget(title);
    layout->addWidget(message);
    for (const QString& file : request.files) {
        // Only the last part of the path is shown: "/tmp/a/report.pdf" reads "report.pdf".
        auto* name = new VLabel(QFileInfo(file).fileName(), text.labelLarge, ThemeColor(&ColorScheme::onSurface), this);
        name->setObjectName(QStringLiteral("sharedFile"));
        layout->addWidget(name);
    }
    // One way a line: the French labels are long for a row in the narrowest dialog.
    auto* ways = new QVBoxLayout;
    ways->setSpacing(int(tokens::spaceSm));
    const bool withFiles = !request.files.isEmpty();
    // With text alone these two buttons are never made and their pointers stay null, so users of
    // the accessors must check them.
    if (withFiles) {
        // The lambda keeps its own copy of the action because the actions parameter is gone once
        // the constructor returns. An empty std::function would throw when clicked, so each button
        // made needs its action set.
        saveCopy_ = new VOutlinedButton(QString(), [this, save = actions.saveCopy] { finishIf(save()); }, this);
        saveCopy_->setIconName(QStringLiteral("save_alt"));
        showInFolder_ = new VOutlinedButton(QString(), [this, show = actions.showInFolder] { finishIf(show()); }, this);
        showInFolder_->setIconName(QStringLiteral("folder_open"));
        ways->addWidget(saveCopy_);
        ways->addWidget(showInFolder_);
    }
    copy_ = new VOutlinedButton(QString(), [this, copy = actions.copy] { finishIf(copy()); }, this);
    copy_->setIconName(QStringLiteral("content_copy"));
    ways->addWidget(copy_);
    layout->addLayout(ways);

    keepTranslated(this, [this, title](const AppLocalizations& texts) {
        title->setText(texts.core().shareTitle());
        // Both file buttons are made together, so this one test covers showInFolder_ too.
        if (saveCopy_) {
            saveCopy_->setText(texts.core().shareSaveCopy());
            showInFolder_->setText(texts.core().shareShowInFolder());
        }
        copy_->setText(texts.core().shareCopy());
    });
}

void ShareOptionsPanel::finishIf(bool done)
{
    if (!done) {
        return;
    }
    // Outside an overlay there is nothing to close, and the result of the action is dropped.
    if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
        overlay->close(ShareOutcome::shared);
    }
}

} // namespace velmora
