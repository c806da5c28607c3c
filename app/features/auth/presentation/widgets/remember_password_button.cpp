#include "features/auth/presentation/widgets/remember_password_button.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/route/app_router.h"
#include "core/theme/text_theme.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>

namespace velmora {

RememberPasswordButton::RememberPasswordButton(QWidget* parent) : QWidget(parent)
{
    auto* line = new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), this);
    auto* back = new VTextButton(QString(), [this] { goBack(); },
                                 {.style = {.textStyle = componentText().buttonLabel}}, this);
    back->setObjectName(QStringLiteral("backToSignIn"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(line);
    row->addWidget(back);
    row->addStretch(1);
    (new LiveTexts(this))->add([line, back](const AppLocalizations& texts) {
        line->setText(texts.rememberPasswordLine());
        back->setText(texts.rememberPasswordBackToSignIn());
    });
}

void RememberPasswordButton::goBack()
{
    AppRouter* router = AppRouter::of(this);
    if (!router) {
        return;
    }
    if (router->canPop()) {
        router->pop();
    } else {
        router->push(QString::fromLatin1(kFallbackPath));
    }
}

} // namespace velmora
