// The account feature's own views: the Google button, the way back
// to sign-in, the account switch line, the consent sentence and the outlined button, over an account
// state holder of its own talking to an in-process stand-in.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_terms_privacy_policy.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/services/research/api/google_sign_in.h"
#include "core/data/box_store.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/data/token_refresh_scheduler.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/change_account.h"
#include "features/auth/presentation/widgets/google_button.h"
#include "features/auth/presentation/widgets/remember_password_button.h"
#include "l10n/app_localizations.h"

#include "async.h"
#include "research_testbed.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <utility>

namespace velmora::gallery {
namespace {

// The account's state holder over the stand-in, made once for every picture.
struct AccountBed {
    // Members are destroyed in reverse order, so the state holder's reference goes first, then the
    // temporary directory, and the testbed last. The constructor body uses both the testbed and
    // the directory, which are ready by then because they are declared as members.
    test::ResearchTestbed bed;
    // The box store is opened on this directory's path. QTemporaryDir deletes the directory with
    // its contents when the bed is destroyed.
    QTemporaryDir boxes;
    std::shared_ptr<AuthBloc> idle;

    // Builds the chain from the bottom up: store, open box, refresh scheduler, repository, use
    // cases, state holder. Each step takes the earlier ones as constructor arguments, so the order
    // cannot be changed freely.
    AccountBed()
    {
        auto store = std::make_shared<BoxStore>(boxes.path());
        // The opening is awaited here because the local data source needs the opened box itself,
        // not a pending result.
        auto box = test::await(store->openBox(BoxNames::auth)).value();
        auto refresh = std::make_shared<TokenRefreshScheduler>(bed.service->authClient());
        // One repository serves all twelve use cases below, so they work over the same service and
        // the same box.
        auto repository = std::make_shared<AuthRepositoryImpl>(
            std::make_shared<AuthRemoteDataSourceImpl>(bed.service, refresh),
            std::make_shared<AuthLocalDataSourceImpl>(box));
        // Captures the constructor's locals by reference, so it must be called before the
        // constructor returns and never stored.
        const auto make = [&] {
            return std::make_shared<AuthBloc>(AuthBloc::Dependencies{
                .useCases = {.accountExist = std::make_shared<UserAccountExist>(repository),
                             .signUp = std::make_shared<UserSignUp>(repository),
                             .signIn = std::make_shared<UserSignIn>(repository),
                             .signOut = std::make_shared<UserSignOut>(repository),
                             .currentUser = std::make_shared<CurrentUser>(repository),
                             .resetPassword = std::make_shared<UserResetPassword>(repository),
                             .googleAuth = std::make_shared<UserGoogleAuth>(repository),
                             .accountVerify = std::make_shared<UserAccountVerify>(repository),
                             .resendVerificationCode = std::make_shared<UserResendVerificationCode>(repository),
                             .updateAccount = std::make_shared<UserUpdateAccount>(repository),
                             .getPrograms = std::make_shared<GetPrograms>(repository),
                             .getCountries = std::make_shared<GetCountries>(repository)},
                .users = std::make_shared<AppUserCubit>(store),
                .bus = nullptr,
            });
        };
        idle = make();
    }
};

// A plain pointer leaves the moment of deletion to the post routine below. A static object would
// be destroyed at program exit, after the application object may already be gone.
AccountBed* theAccountBed = nullptr;

// Makes the bed on the first call and returns the same one afterwards. The cleanup sets the
// pointer to null before it deletes, so nothing can reach a half-destroyed bed through it.
AccountBed& accountBed()
{
    if (!theAccountBed) {
        theAccountBed = new AccountBed;
        // Gone with the application, while the objects of its event loop still exist.
        qAddPostRoutine([] { delete std::exchange(theAccountBed, nullptr); });
    }
    return *theAccountBed;
}

// The constant exists so that add runs during static initialisation, before main. The bed is
// reached from inside the function and not from the initialiser, so it is made when the view is
// built.
const bool registered = add(QStringLiteral("account"), [](const Context& c) -> QWidget* {
    AccountBed& account = accountBed();
    auto* sheet = new Sheet(c.parent);
    auto* idle = new GoogleButton(account.idle, c.parent);
    idle->setFixedWidth(320);
    sheet->section(QStringLiteral("GoogleButton"), row({idle}));
    sheet->section(QStringLiteral("RememberPasswordButton"), new RememberPasswordButton(c.parent));
    sheet->section(QStringLiteral("ChangeAccount"), new ChangeAccount(c.parent));
    sheet->section(QStringLiteral("VTermsPrivacyPolicy"), new VTermsPrivacyPolicy({}, c.parent));
    // The label comes from the context's texts and so follows the picture's language. The empty
    // callback makes a press do nothing.
    auto* outlined = new VOutlinedButton(c.texts.auth().changeAccountStay(), [] {}, c.parent);
    outlined->setFixedWidth(320);
    sheet->section(QStringLiteral("VOutlinedButton"), outlined);
    return sheet;
});

} // namespace
} // namespace velmora::gallery
