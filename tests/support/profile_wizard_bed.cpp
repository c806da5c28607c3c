/*
 * Puts the profile wizard page into a themed window and catches its success notices in a recorder
 * registered with the application-wide locator. Signing a person up fills the user holder, and
 * opening the page waits for its lists. The bed's end takes the page and the registrations away
 * again.
 */
#include "profile_wizard_bed.h"

#include "core/common/cubits/app_user_cubit.h"
#include "dependency_injection/service_locator.h"

#include "accounts/accounts.h"
#include "async.h"

#include <gtest/gtest.h>

namespace velmora::test {

ProfileWizardBed::ProfileWizardBed(ScriptedCloudMessaging::Answer cloud) : AccountPagesTestbed(cloud)
{
    // The page's success notices go through the application's toast presenter.
    sl().registerSingleton<ToastPresenter>(toasts);
    window.column->setContentsMargins(0, 0, 0, 0);
}

ProfileWizardBed::~ProfileWizardBed()
{
    // The page goes while the window and the holders beneath it still stand. Without an open() the
    // pointer is null and the delete does nothing.
    delete page;
    sl().reset();
}

void ProfileWizardBed::signUpAndVerify(const QString& email)
{
    const Secret password(QStringLiteral("wizard-Pass-2024"));
    await(bloc->add(std::make_shared<AuthSignUp>(email, password)));
    ASSERT_NE(users->stateAs<AppUserSignedIn>(), nullptr) << "the sign-up did not sign the person in";
    // The code exists only once the sign-up has run, so that was awaited first. A failed ASSERT
    // leaves just this function, and the calling test runs on.
    const std::optional<std::string> code = standin.lastCodeSentTo(email.toStdString());
    ASSERT_TRUE(code) << "no code was mailed";
    await(bloc->add(std::make_shared<AuthVerifyAccount>(email, Secret(QString::fromStdString(*code)))));
    ASSERT_TRUE(standin.server().accounts().credentials.byLogin(email.toStdString())->verified);
}

CompleteProfilePage* ProfileWizardBed::open(CompleteProfileArguments arguments)
{
    page = openProfileWizard(*this, window, arguments);
    EXPECT_NE(page, nullptr) << "the page's lists were never answered";
    EXPECT_TRUE(window.showReady());
    return page;
}

} // namespace velmora::test
