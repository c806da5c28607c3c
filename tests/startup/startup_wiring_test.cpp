// Start-up's wiring in this process: the core services, then the feature modules in order, against
// the stand-in server.

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/cubits/app_chat_cubit.h"
#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_service_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "core/route/app_router.h"
#include "core/services/push_notification/push_notification_service.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"
#include "dependency_injection/init_dependencies.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/chat/data/services/chat_db_sync_service.h"
#include "features/chat/data/source/local/chat_local_data_source.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/home/presentation/bloc/home_bloc.h"
#include "features/library/data/source/local/library_local_data_source.h"
#include "features/library/domain/usecases/library_use_cases.h"
#include "features/notification/data/services/notification_db_sync_service.h"
#include "features/notification/data/source/local/notification_local_data_source.h"
#include "features/notification/domain/usecases/notification_use_cases.h"
#include "features/notification/presentation/bloc/notification_bloc.h"
#include "features/scholarship/domain/usecases/scholarship_use_cases.h"
#include "features/scholarship/presentation/bloc/scholarship_bloc.h"

#include "async.h"
#include "wired_startup.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace velmora {
namespace {

class StartupWiring : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(wired.result) << wired.result.error().message.toStdString(); }

    ServiceLocator& locator() { return wired.environment.locator; }

    test::WiredStartup& wired = test::wiredStartup();
};

// The wiring is checked as facts about what exists before what, so a registration added anywhere
// keeps these tests as they are.

TEST_F(StartupWiring, RunsEveryFeatureOnceInTheOrderOfTheEntries)
{
    QStringList names;
    for (const test::ModuleStart& start : wired.starts) {
        names << start.name;
    }
    QStringList entries;
    for (const FeatureEntry& feature : featureEntries()) {
        entries << QString::fromLatin1(feature.name);
    }
    EXPECT_EQ(names, entries);
}

// Features take the core services at their registration, so every one is there before the first
// feature starts; the services made at once take what they are made from.
TEST_F(StartupWiring, TheCoreServicesComeBeforeTheFirstFeatureAfterWhatTheyAreMadeFrom)
{
    ASSERT_FALSE(wired.starts.empty());
    const QStringList atFirstModule = wired.starts.front().registrations;
    EXPECT_EQ(atFirstModule.mid(0, wired.registeredBefore.size()), wired.registeredBefore);
    EXPECT_EQ(test::missingFrom(atFirstModule, {"velmora::BoxStore", "velmora::SecureStorageService",
                                                "velmora::ResearchService", "velmora::AppSocketCubit",
                                                "velmora::AppAskAiCubit", "velmora::AppConfigurationCubit",
                                                "velmora::PushNotificationService", "velmora::ConnectionChecker",
                                                "velmora::AppInternetConnectionCubit", "velmora::FileDownloads",
                                                "velmora::ImageLoader"}),
              QStringList());
    const std::pair<const char*, const char*> madeFrom[] = {
        {"velmora::SecureStore", "velmora::SecureStorageService"},
        {"velmora::SecureStorageService", "velmora::ResearchService"},
        {"velmora::AppConfig", "velmora::ResearchService"},
        {"velmora::UrlLauncher", "velmora::ResearchService"},
        {"velmora::CloudMessaging", "velmora::PushNotificationService"},
        {"velmora::DesktopNotifications", "velmora::PushNotificationService"},
        {"velmora::NotificationPermission", "velmora::PushNotificationService"},
        {"velmora::NetworkReachability", "velmora::ConnectionChecker"},
        {"velmora::ResearchService", "velmora::ConnectionChecker"},
    };
    for (const auto& [first, then] : madeFrom) {
        EXPECT_TRUE(test::registeredBefore(atFirstModule, QLatin1String(first), QLatin1String(then)))
            << first << " before " << then;
    }
}

TEST_F(StartupWiring, EachApplicationWideHolderIsRegisteredByTheFeatureThatOwnsIt)
{
    const auto registeredBy = [&](const char* module) {
        for (const test::ModuleStart& start : wired.starts) {
            if (start.name == QLatin1String(module)) {
                return start.registered;
            }
        }
        return QStringList();
    };
    EXPECT_EQ(test::missingFrom(registeredBy("initAuth"), {"velmora::AppUserCubit", "velmora::AuthBloc"}), QStringList());
    EXPECT_EQ(test::missingFrom(registeredBy("initService"), {"velmora::AppServiceCubit"}), QStringList());
    EXPECT_EQ(test::missingFrom(registeredBy("initChat"), {"velmora::AppChatCubit"}), QStringList());
}

// The router's guard reads what the features registered: it comes after all of it.
TEST_F(StartupWiring, TheRouterComesAfterEverythingTheFeaturesRegistered)
{
    const QStringList all = locator().registrationOrder();
    for (const test::ModuleStart& start : wired.starts) {
        for (const QString& type : start.registered) {
            EXPECT_TRUE(test::registeredBefore(all, type, QStringLiteral("velmora::AppRouter")))
                << type.toStdString() << " of " << start.name.toStdString();
        }
    }
}

// The account feature registers its sources, repository and use cases, the two holders made from them
// and the route guard's side of AuthBloc; the refresh schedule comes first, so it observes every session
// from the start.
TEST_F(StartupWiring, TheAccountFeatureRegistersItsPartsAfterTheRefreshSchedule)
{
    ASSERT_FALSE(wired.starts.empty());
    const test::ModuleStart& auth = wired.starts.front();
    ASSERT_EQ(auth.name, "initAuth");
    const QStringList parts = {"velmora::AuthRemoteDataSource", "velmora::AuthLocalDataSource", "velmora::AuthRepository",
                               "velmora::UserSignUp", "velmora::UserSignIn", "velmora::UserSignOut",
                               "velmora::CurrentUser", "velmora::UserResetPassword", "velmora::UserGoogleAuth",
                               "velmora::UserAccountExist", "velmora::UserAccountVerify",
                               "velmora::UserResendVerificationCode", "velmora::UserUpdateAccount",
                               "velmora::GetPrograms", "velmora::GetCountries", "velmora::AppUserCubit",
                               "velmora::AuthBloc", "velmora::AccountGate"};
    EXPECT_EQ(test::missingFrom(auth.registered, parts), QStringList());
    for (const QString& part : parts) {
        EXPECT_TRUE(test::registeredBefore(auth.registered, QStringLiteral("velmora::TokenRefreshScheduler"), part))
            << part.toStdString();
    }
    // Use cases are made anew on each lookup; the holders are one for the run.
    EXPECT_NE(locator().get<UserSignIn>(), locator().get<UserSignIn>());
    EXPECT_EQ(locator().get<AuthBloc>(), locator().get<AuthBloc>());
    // The router, made at the end of start-up, has started the restore of the stored session.
    EXPECT_EQ(locator().get<AuthBloc>()->stateAs<AuthInitial>(), nullptr);
}

// The chat feature registers its data sources, repository and sync service, the use cases, the chat
// holder of the root and the one ChatBloc made from them.
TEST_F(StartupWiring, TheChatFeatureRegistersItsPartsOverOneBox)
{
    const auto chat = std::find_if(wired.starts.begin(), wired.starts.end(),
                                   [](const test::ModuleStart& start) { return start.name == "initChat"; });
    ASSERT_NE(chat, wired.starts.end());
    EXPECT_EQ(test::missingFrom(chat->registered,
                                {"velmora::ChatRemoteDataSource", "velmora::ChatLocalDataSource",
                                 "velmora::ChatRepository", "velmora::ChatDBSyncService", "velmora::GetChannels",
                                 "velmora::GetMessages", "velmora::SendMessage", "velmora::UploadFile",
                                 "velmora::NotifyTyping", "velmora::GetPinnedMessages", "velmora::GetChannel",
                                 "velmora::GetAgents", "velmora::CancelJob", "velmora::AppChatCubit", "velmora::GetLlms",
                                 "velmora::GetUsage", "velmora::GetChatConfig", "velmora::UpdateChatConfig",
                                 "velmora::ChatBloc"}),
              QStringList());

    // Repositories and use cases are made anew on each lookup, over the one chat box; the holder and
    // the sync service are one for the run.
    EXPECT_NE(locator().get<ChatRepository>(), locator().get<ChatRepository>());
    EXPECT_NE(locator().get<GetMessages>(), locator().get<GetMessages>());
    const auto writer = locator().get<ChatLocalDataSource>();
    const auto reader = locator().get<ChatLocalDataSource>();
    ASSERT_NE(writer, reader);
    ASSERT_TRUE(test::await(writer->set(QStringLiteral("wiring_probe"), Json{{"seen", true}})));
    const auto probed = test::await(reader->get(QStringLiteral("wiring_probe")));
    ASSERT_TRUE(probed && *probed);
    EXPECT_EQ(**probed, (Json{{"seen", true}}));
    EXPECT_EQ(locator().get<ChatBloc>(), locator().get<ChatBloc>());
    EXPECT_NE(locator().get<ChatBloc>()->stateAs<ChatInitial>(), nullptr);
    EXPECT_EQ(locator().get<ChatDBSyncService>(), locator().get<ChatDBSyncService>());
}

// The library feature registers its data sources, repository and the use cases others resolve; every
// lookup makes new objects over the one library box.
TEST_F(StartupWiring, TheLibraryFeatureRegistersItsPartsOverOneBox)
{
    const auto library = std::find_if(wired.starts.begin(), wired.starts.end(),
                                      [](const test::ModuleStart& start) { return start.name == "initLibrary"; });
    ASSERT_NE(library, wired.starts.end());
    EXPECT_EQ(test::missingFrom(library->registered, {"velmora::LibraryRemoteDataSource", "velmora::LibraryLocalDataSource",
                                                      "velmora::LibraryRepository", "velmora::GetCourses",
                                                      "velmora::GetTemplates"}),
              QStringList());
    EXPECT_NE(locator().get<GetCourses>(), locator().get<GetCourses>());
    EXPECT_NE(locator().get<LibraryRepository>(), locator().get<LibraryRepository>());
    const auto writer = locator().get<LibraryLocalDataSource>();
    const auto reader = locator().get<LibraryLocalDataSource>();
    ASSERT_TRUE(test::await(writer->set(LibraryLocalDataSource::kCoursesKey, Json::array())));
    EXPECT_EQ(test::await(reader->get(LibraryLocalDataSource::kCoursesKey))->value_or(Json()), Json::array());
    ASSERT_TRUE(test::await(writer->set(LibraryLocalDataSource::kCoursesKey, Json())));
}

// The scholarship feature registers its source, repository and use cases, made anew on each lookup,
// and the one ScholarshipBloc made from them and the user holder, which starts initial.
TEST_F(StartupWiring, TheScholarshipFeatureRegistersOneScholarshipBlocAfterItsUseCases)
{
    const auto scholarship = std::find_if(wired.starts.begin(), wired.starts.end(),
                                          [](const test::ModuleStart& start) { return start.name == "initScholarship"; });
    ASSERT_NE(scholarship, wired.starts.end());
    EXPECT_EQ(test::missingFrom(scholarship->registered,
                                {"velmora::ScholarshipRemoteDataSource", "velmora::ScholarshipRepository",
                                 "velmora::GetScholarshipStudyFields", "velmora::GetScholarshipCountries",
                                 "velmora::UserSubscribe", "velmora::ScholarshipBloc"}),
              QStringList());
    const QStringList all = locator().registrationOrder();
    for (const char* part : {"velmora::AppUserCubit", "velmora::GetScholarshipStudyFields",
                             "velmora::GetScholarshipCountries", "velmora::UserSubscribe"}) {
        EXPECT_TRUE(test::registeredBefore(all, QLatin1String(part), QStringLiteral("velmora::ScholarshipBloc"))) << part;
    }
    EXPECT_NE(locator().get<UserSubscribe>(), locator().get<UserSubscribe>());
    EXPECT_EQ(locator().get<ScholarshipBloc>(), locator().get<ScholarshipBloc>());
    EXPECT_NE(locator().get<ScholarshipBloc>()->stateAs<ScholarshipInitial>(), nullptr);
}

// The notification feature registers its sources, repository and use case, made anew on each lookup
// over the one notification box, and the sync service and NotificationBloc, one each for the run; the
// holder starts initial.
TEST_F(StartupWiring, TheNotificationFeatureRegistersItsPartsOverOneBox)
{
    const auto notification = std::find_if(wired.starts.begin(), wired.starts.end(),
                                           [](const test::ModuleStart& start) { return start.name == "initNotification"; });
    ASSERT_NE(notification, wired.starts.end());
    EXPECT_EQ(test::missingFrom(notification->registered,
                                {"velmora::NotificationRemoteDataSource", "velmora::NotificationLocalDataSource",
                                 "velmora::NotificationRepository", "velmora::NotificationDbSyncService",
                                 "velmora::GetNotification", "velmora::NotificationBloc"}),
              QStringList());
    const QStringList all = locator().registrationOrder();
    for (const char* part : {"velmora::AppSocketCubit", "velmora::AppUserCubit", "velmora::GetNotification"}) {
        EXPECT_TRUE(test::registeredBefore(all, QLatin1String(part), QStringLiteral("velmora::NotificationBloc"))) << part;
    }
    EXPECT_NE(locator().get<GetNotification>(), locator().get<GetNotification>());
    const auto writer = locator().get<NotificationLocalDataSource>();
    const auto reader = locator().get<NotificationLocalDataSource>();
    ASSERT_NE(writer, reader);
    ASSERT_TRUE(test::await(writer->set(NotificationLocalDataSource::kNotificationsKey, Json::array())));
    EXPECT_EQ(test::await(reader->get(NotificationLocalDataSource::kNotificationsKey))->value_or(Json()), Json::array());
    ASSERT_TRUE(test::await(writer->set(NotificationLocalDataSource::kNotificationsKey, Json())));
    EXPECT_EQ(locator().get<NotificationDbSyncService>(), locator().get<NotificationDbSyncService>());
    EXPECT_EQ(locator().get<NotificationBloc>(), locator().get<NotificationBloc>());
    EXPECT_NE(locator().get<NotificationBloc>()->stateAs<NotificationInitial>(), nullptr);
}

// HomeBloc is one for the run, made from the library's and the chat's use cases (registered before it),
// and stays initial: no screen sends it anything.
TEST_F(StartupWiring, TheHomeFeatureRegistersOneHomeBlocAfterTheUseCasesItIsMadeFrom)
{
    const auto home = std::find_if(wired.starts.begin(), wired.starts.end(),
                                   [](const test::ModuleStart& start) { return start.name == "initHome"; });
    ASSERT_NE(home, wired.starts.end());
    EXPECT_TRUE(home->registered.contains(QStringLiteral("velmora::HomeBloc")));
    const QStringList all = locator().registrationOrder();
    for (const char* useCase : {"velmora::GetCourses", "velmora::GetTemplates", "velmora::GetChannel", "velmora::GetMessages"}) {
        EXPECT_TRUE(test::registeredBefore(all, QLatin1String(useCase), QStringLiteral("velmora::HomeBloc"))) << useCase;
    }
    const auto bloc = locator().get<HomeBloc>();
    EXPECT_EQ(locator().get<HomeBloc>(), bloc);
    EXPECT_NE(bloc->stateAs<HomeInitial>(), nullptr);
}

TEST_F(StartupWiring, ResearchServiceIsInitialisedWhenTheAccountModuleStarts)
{
    ASSERT_FALSE(wired.starts.empty());
    EXPECT_EQ(wired.starts.front().name, "initAuth");
    EXPECT_TRUE(wired.starts.front().researchReady);
}

TEST_F(StartupWiring, EveryFeatureBoxIsOpenInTheBoxFolder)
{
    const auto store = locator().get<BoxStore>();
    EXPECT_TRUE(store->folder().startsWith(wired.environment.home.path())) << store->folder().toStdString();
    for (const QString& name : {BoxNames::auth, BoxNames::library, BoxNames::project, BoxNames::service,
                                BoxNames::payment, BoxNames::chat, BoxNames::notification}) {
        EXPECT_NE(store->openedBox(name), nullptr) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(store->filePath(name))) << name.toStdString();
    }
}

TEST_F(StartupWiring, StartupInitialisesTheDesktopNotificationsOnce)
{
    ASSERT_EQ(wired.environment.desktopNotifications->identities.size(), 1U);
    EXPECT_EQ(wired.environment.desktopNotifications->identities.front().appName,
              QLatin1String(PushNotificationService::kAppName));
}

TEST_F(StartupWiring, LazySingletonsGiveOneInstanceAndFactoriesANewOneEachTime)
{
    EXPECT_EQ(locator().get<BoxStore>(), locator().get<BoxStore>());
    EXPECT_EQ(locator().get<SecureStorageService>(), locator().get<SecureStorageService>());
    EXPECT_EQ(locator().get<ResearchService>(), locator().get<ResearchService>());
    EXPECT_EQ(locator().get<AppAskAiCubit>(), locator().get<AppAskAiCubit>());
    EXPECT_EQ(locator().get<AppConfigurationCubit>(), locator().get<AppConfigurationCubit>());
    EXPECT_EQ(locator().get<ConnectionChecker>(), locator().get<ConnectionChecker>());
    EXPECT_EQ(locator().get<AppInternetConnectionCubit>(), locator().get<AppInternetConnectionCubit>());
    EXPECT_EQ(locator().get<AppUserCubit>(), locator().get<AppUserCubit>());
    EXPECT_EQ(locator().get<AppServiceCubit>(), locator().get<AppServiceCubit>());
    EXPECT_EQ(locator().get<PushNotificationService>(), locator().get<PushNotificationService>());
    EXPECT_EQ(locator().get<AppSocketCubit>(), locator().get<AppSocketCubit>());

    const auto first = locator().get<AppChatCubit>();
    const auto second = locator().get<AppChatCubit>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
}

TEST(StartupFailure, AFeatureWhoseBoxCannotBeOpenedStopsStartUp)
{
    test::StartupEnvironment environment;
    // A folder where the project box's file belongs: no database can be opened there.
    ASSERT_TRUE(QDir().mkpath(QDir(BoxStore::defaultFolder()).filePath(QStringLiteral("projectBox.box/inside"))));

    std::vector<test::ModuleStart> starts;
    const auto result = test::await(
        initDependencies(environment.locator, test::observedFeatures(starts, environment.standin.baseUrl().toString())));

    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message.startsWith("The box projectBox cannot be opened: ")) << result.error().message.toStdString();
    // The project feature registered nothing; the features before it did.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts.back().name, "initLibrary");
    const auto store = environment.locator.get<BoxStore>();
    EXPECT_NE(store->openedBox(BoxNames::library), nullptr);
    EXPECT_EQ(store->openedBox(BoxNames::service), nullptr);
}

// A feature added to the list with a box of the person's data: sign-out empties it, with nothing
// changed in the sign-out code. A shared box is kept.
TEST(FeatureEntries, ANewFeaturesPersonalBoxIsEmptiedAtSignOut)
{
    test::StartupEnvironment environment;
    std::vector<FeatureEntry> features = featureEntries();
    features.push_back({.name = "initNotes", .box = QStringLiteral("notesBox"), .personal = true});
    features.push_back({.name = "initGlossary", .box = QStringLiteral("glossaryBox"), .personal = false});
    ASSERT_TRUE(test::await(initDependencies(environment.locator, features)));

    const auto store = environment.locator.get<BoxStore>();
    for (const QString& name : {QStringLiteral("notesBox"), QStringLiteral("glossaryBox"), BoxNames::chat}) {
        ASSERT_NE(store->openedBox(name), nullptr) << name.toStdString();
        ASSERT_TRUE(test::await(store->openedBox(name)->set(QStringLiteral("records"), Json::array({"private"}))));
    }
    test::await(environment.locator.get<AppUserCubit>()->clearBoxes());

    const auto held = [&](const QString& name) {
        return test::await(store->openedBox(name)->get(QStringLiteral("records")))->has_value();
    };
    EXPECT_FALSE(held(QStringLiteral("notesBox")));
    EXPECT_FALSE(held(BoxNames::chat));
    EXPECT_TRUE(held(QStringLiteral("glossaryBox")));
}

// A feature added to the list brings its route: the router shows it, and a signed-out person may see it
// since the feature declares it public, with nothing changed in the router.
TEST(FeatureEntries, ANewFeaturesRouteIsShownByTheRouter)
{
    test::StartupEnvironment environment;
    std::vector<FeatureEntry> features = featureEntries();
    features.push_back({.name = "initNotes",
                        .routes = {{.path = QStringLiteral("/notes"),
                                    .navigator = rootNavigatorKey,
                                    .build = [](const PageRequest&) { return RoutePage{new QLabel(QStringLiteral("Notes"))}; },
                                    .isPublic = true}}});
    ASSERT_TRUE(test::await(initDependencies(environment.locator, features)));
    const auto router = environment.locator.get<AppRouter>();
    ASSERT_TRUE(test::waitUntil(
        [&] { return environment.locator.get<AuthBloc>()->stateAs<AuthUserNotSignedIn>() != nullptr; }));
    router->go(QStringLiteral("/notes"));
    EXPECT_EQ(router->state().path, "/notes");
    const auto* page = qobject_cast<QLabel*>(router->topPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(), "Notes");
}

} // namespace
} // namespace velmora
