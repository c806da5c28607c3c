/*
 * Shows a wait view built with canPop off, lets a fixed delay pass and then asks the bloc to sign
 * out. The constructor builds the view, subscribes to the bloc and starts the timer last; the
 * timer's signal leads to initiateSignOut, which adds the event. The page does not navigate: it
 * only reports a sign-out failure as a toast.
 */
#include "features/auth/presentation/pages/signout_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_label.h"
#include "core/error/exceptions.h"
#include "core/error/failure_text.h"
#include "core/theme/text_theme.h"
#include "core/utils/notify_user.h"
#include "core/utils/single_shot_timer.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcSignout, "velmora.signout")

constexpr qreal kMessageSize = 18;

} // namespace

SignoutPage::SignoutPage(std::shared_ptr<AuthBloc> bloc, AccountPageServices services, SingleShotTimer* wait,
                         QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), wait_(wait ? wait : new PreciseSingleShotTimer)
{
    setObjectName(QStringLiteral("signoutPage"));
    // The page becomes the timer's parent whether it was passed in or made above, so a caller must
    // not delete it.
    wait_->setParent(this);
    const ThemeColor onPrimary(&ColorScheme::onPrimary);
    loader_ = new VFullscreenLoader({.message = l10n(this).auth().signOutMessage(),
                                     .messageStyle = textTheme().bodyMedium.withSize(kMessageSize).withWeight(500),
                                     .waitStyle = textTheme().bodyMedium.withSize(14),
                                     .color = onPrimary});
    // The wait line keeps the loader's own words; both lines read on the page's primary ground.
    loader_->waitLabel()->setColor(onPrimary);
    loader_->messageLabel()->setColor(onPrimary);
    auto* layout = new VLayout(loader_, {.canPop = false,
                                         .backgroundColor = ThemeColor(&ColorScheme::primary),
                                         .alignment = Qt::Alignment(),
                                         .connectivity = std::move(services.connectivity)});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(layout);
    keepTranslated(this, [this](const AppLocalizations& texts) {
        loader_->messageLabel()->setText(texts.auth().signOutMessage());
    });

    bloc_->listen(this, [this](const AuthBloc::StatePtr& state) {
        if (const auto* failed = dynamic_cast<const AuthSignOutFailure*>(state.get())) {
            // Signed out all the same: the toast stays over the window while the guard leaves.
            helpers::notifyUser(this, failureText(failed->failure, l10n(this)), {.type = FlushBarType::error});
        }
    });
    // Connected before the start, so even a timer that fires at once is heard. With the page as
    // context, Qt drops the connection when the page is destroyed.
    connect(wait_, &SingleShotTimer::fired, this, [this] { initiateSignOut(); });
    wait_->start(kWait);
}

// Nothing restarts the timer, so a page that is hidden at 2000 ms does not sign out when the same
// page is shown again later. Whatever is thrown is caught and logged, since an exception must not
// leave a slot into Qt's event loop.
void SignoutPage::initiateSignOut()
{
    try {
        if (!isVisible()) {
            return;
        }
        bloc_->add<AuthSignOut>();
    } catch (...) {
        qCDebug(lcSignout).noquote() << QStringLiteral("Error during sign out: ") + errorText(std::current_exception());
    }
}

} // namespace velmora
