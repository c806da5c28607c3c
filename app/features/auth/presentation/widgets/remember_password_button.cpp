/*
 * Wraps an invitation line whose action leaves the page through the router found from this widget.
 * The router is looked up at each press, not kept, and the texts are set by a translation
 * callback.
 */
#include "features/auth/presentation/widgets/remember_password_button.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_text_button.h"
#include "core/route/app_router.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/widgets/invitation_line.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace velmora {

RememberPasswordButton::RememberPasswordButton(QWidget* parent) : QWidget(parent)
{
    auto* line = new InvitationLine([this] { goBack(); }, this);
    line->action()->setObjectName(QStringLiteral("backToSignIn"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(line);
    // The line is created without words; the space joined on here separates the sentence from its
    // action.
    keepTranslated(this, [line](const AppLocalizations& texts) {
        line->setTexts(texts.auth().rememberPasswordLine() + QLatin1Char(' '), texts.auth().rememberPasswordBackToSignIn());
    });
}

void RememberPasswordButton::goBack()
{
    AppRouter* router = AppRouter::of(this);
    // Without a router the press does nothing.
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
