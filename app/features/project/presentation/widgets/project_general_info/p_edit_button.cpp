/*
 * Turns a press into a pushed edit page: the options are kept in the button and read again at each
 * press, so the titles follow the current language and the editor is asked for anew each time.
 */
#include "features/project/presentation/widgets/project_general_info/p_edit_button.h"

#include "features/project/l10n/project_texts.h"

#include "core/common/widgets/live_texts.h"
#include "core/route/app_router.h"
#include "core/theme/text_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

namespace velmora {

PEditButton::PEditButton(Options options, QWidget* parent)
    : VTextButton(QString(), [this] { open(); },
                  {.icon = QStringLiteral("edit"),
                   .alignment = Qt::AlignLeft,
                   .style = {.textStyle = textTheme().bodyMedium.withWeight(600)}},
                  parent),
      options_(std::move(options))
{
    setObjectName(QStringLiteral("editSection"));
    keepTranslated(this, [this](const AppLocalizations& texts) {
        setText(texts.project().projectSettingsEdit());
        // The section's title goes into the spoken name, since several buttons reading only "Edit"
        // would sound alike.
        setAccessibleName(texts.project().projectSettingsEditName(options_.title(texts)));
    });
}

void PEditButton::open()
{
    // Without a router for this button a press does nothing.
    if (auto* router = AppRouter::of(this)) {
        const AppLocalizations& texts = l10n(this);
        ArgumentMap arguments{{"title", options_.title(texts)},
                              {"child", options_.makeEditor()},
                              {"buttonText", options_.buttonText(texts)}};
        // The key is left out altogether when there is no handler, instead of passing an empty
        // function.
        if (options_.onSave) {
            arguments.emplace("onSave", options_.onSave);
        }
        [[maybe_unused]] auto opened = router->push(QStringLiteral("/edit-project"), std::move(arguments));
    }
}

} // namespace velmora
