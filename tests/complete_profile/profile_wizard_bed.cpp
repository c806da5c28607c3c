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
    // The page goes first, while the locator and the base class's blocs it was given still exist.
    // Deleting it also detaches it from the window, which would otherwise delete its child later.
    delete page;
    sl().reset();
}

// The ASSERT checks leave only this function, so a caller continues after a failure unless it
// tests for one.
void ProfileWizardBed::signUpAndVerify(const QString& email)
{
    const Secret password(QStringLiteral("wizard-Pass-2024"));
    await(bloc->add(std::make_shared<AuthSignUp>(email, password)));
    ASSERT_NE(users->stateAs<AppUserSignedIn>(), nullptr) << "the sign-up did not sign the person in";
    const std::optional<std::string> code = standin.lastCodeSentTo(email.toStdString());
    ASSERT_TRUE(code) << "no code was mailed";
    await(bloc->add(std::make_shared<AuthVerifyAccount>(email, Secret(QString::fromStdString(*code)))));
    // Verification is confirmed in the server's own account record, not from the client's state.
    ASSERT_TRUE(standin.server().accounts().credentials.byLogin(email.toStdString())->verified);
}

CompleteProfilePage* ProfileWizardBed::open(CompleteProfileArguments arguments)
{
    // A new page asks for the program and country lists; the bed waits for both answers, so no
    // request is still under way when the test goes on to end.
    int listAnswers = 0;
    // Ends the subscription when open returns. Being declared after listAnswers, it is destroyed
    // before the counter its callback refers to.
    QObject listening;
    // Subscribed before the page is created, so an early answer is not missed. Failures count as
    // well, so a refused list does not stall the wait.
    bloc->listen(&listening, [&listAnswers](const AuthBloc::StatePtr& state) {
        const AuthState* answer = state.get();
        if (dynamic_cast<const AuthGetProgramsSuccess*>(answer) || dynamic_cast<const AuthGetProgramsFailure*>(answer) ||
            dynamic_cast<const AuthGetCountriesSuccess*>(answer) || dynamic_cast<const AuthGetCountriesFailure*>(answer)) {
            ++listAnswers;
        }
    });
    page = new CompleteProfilePage(arguments,
                                   {.auth = bloc,
                                    .users = users,
                                    .push = pagePush,
                                    .connectivity = connectivity,
                                    .settings = settings,
                                    .progressRun = std::chrono::milliseconds(1)},
                                   &window);
    window.column->addWidget(page, 1);
    // EXPECT is used because ASSERT cannot return from a function with a result; the page is
    // handed back even if a check fails.
    EXPECT_TRUE(window.showReady());
    EXPECT_TRUE(waitUntil([&listAnswers] { return listAnswers >= 2; })) << "the page's lists were never answered";
    return page;
}

} // namespace velmora::test
