#pragma once

// The profile wizard as the route builds it, over the stand-in, in a themed window.

#include "features/auth/presentation/pages/complete_profile_page.h"

#include "account_pages_testbed.h"
#include "fakes/recording_toast_presenter.h"
#include "profile_wizard.h"
#include "themed_window.h"

#include <memory>

namespace velmora::test {

class ProfileWizardBed : public AccountPagesTestbed {
public:
    explicit ProfileWizardBed(ScriptedCloudMessaging::Answer cloud = ScriptedCloudMessaging::Answer::unavailable);
    ~ProfileWizardBed();

    // Signs a new person up through AuthBloc and verifies the address with the code the stand-in
    // mailed, as the sign-up pages do; the user holder then holds the new account.
    void signUpAndVerify(const QString& email);

    // Makes the page in the window and shows it, laid out.
    CompleteProfilePage* open(CompleteProfileArguments arguments = {});

    std::shared_ptr<RecordingToastPresenter> toasts = std::make_shared<RecordingToastPresenter>();
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(1000, 760)};
    CompleteProfilePage* page = nullptr;
};

} // namespace velmora::test
