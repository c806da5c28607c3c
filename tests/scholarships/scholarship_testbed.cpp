#include "scholarship_testbed.h"

#include "core/common/models/user_model.h"
#include "core/common/providers/preferences.h"
#include "core/platform/desktop/keychain_secure_store.h"
#include "core/services/research/api/auth_client.h"

#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "async.h"
#include "fakes/recording_url_launcher.h"
#include "http/http_reply.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QUuid>

namespace velmora::test {

// The random part of the service name keeps two testbeds apart on one keyring. Members are
// initialised in declaration order, so keyringService has to stay declared before storage, which
// is built from it.
ScholarshipTestbed::ScholarshipTestbed()
    : keyringService(QStringLiteral("velmora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      storage(std::make_shared<SecureStorageService>(std::make_shared<KeychainSecureStore>(keyringService))),
      clock(std::make_shared<ManualClock>(QDateTime::currentMSecsSinceEpoch()))
{
    // This is a static setting, not part of an object held here, so the destructor has to make the
    // matching call.
    Preferences::useFile(preferencesDir.filePath(QStringLiteral("preferences.ini")));
    config->load({{QStringLiteral("RESEARCH_ERP"), standin.baseUrl().toString()},
                  {QStringLiteral("MS_DB"), QString::fromStdString(standin.databaseName())},
                  {QStringLiteral("TOKEN_VERIFICATION_KEY"), QString::fromLatin1(standin.publicKeyPem())}},
                 standin.dataDir());
    service = ResearchService::initialise({config, storage, std::make_shared<RecordingUrlLauncher>()});
    // The scheduler and the remote source share one clock, so a test that moves it moves both.
    refresh = std::make_shared<TokenRefreshScheduler>(service->authClient(), clock);
    remote = std::make_shared<ScholarshipRemoteDataSourceImpl>(service, clock);
    repository = std::make_shared<ScholarshipRepositoryImpl>(remote);
    bloc = std::make_shared<ScholarshipBloc>(ScholarshipBloc::Dependencies{
        .users = users,
        .getCountries = std::make_shared<GetScholarshipCountries>(repository),
        .getStudyFields = std::make_shared<GetScholarshipStudyFields>(repository),
        .subscribe = std::make_shared<UserSubscribe>(repository),
    });
}

ScholarshipTestbed::~ScholarshipTestbed()
{
    // Runs before the members are destroyed, so preferences stop pointing into preferencesDir
    // before QTemporaryDir deletes it.
    Preferences::useFile(QString());
}

Json ScholarshipTestbed::signIn()
{
    const auto& demo = standin::verifiedDemoAccount();
    LoginParams login{.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))};
    const Json payload = await(service->authClient().login(std::move(login)));
    // Login is called on the auth client directly, so the holder is filled here by hand from the
    // same payload the caller gets.
    users->updateUser(UserModel::fromJson(payload));
    return payload;
}

std::optional<Json> ScholarshipTestbed::storedSession() const
{
    SecureStorageService keyring(std::make_shared<KeychainSecureStore>(keyringService));
    return await(keyring.getJsonSession());
}

std::optional<QString> ScholarshipTestbed::storedToken() const
{
    SecureStorageService keyring(std::make_shared<KeychainSecureStore>(keyringService));
    const auto token = await(keyring.getToken());
    return token ? std::optional<QString>(token->reveal()) : std::nullopt;
}

std::optional<User> ScholarshipTestbed::heldUser() const
{
    const auto* signedIn = users->stateAs<AppUserSignedIn>();
    return signedIn ? std::optional<User>(signedIn->user) : std::nullopt;
}

int ScholarshipTestbed::requestsTo(const QString& route) const
{
    // The closing arrow ends the route in the match, so a longer route that starts with the same
    // text is not counted.
    return int(log.lines().filter(QStringLiteral("[Standin] POST /api/") + route + QStringLiteral(" -> ")).size());
}

std::shared_ptr<std::vector<Json>> ScholarshipTestbed::answerSubscriptionWith(const Json& data, int responseCode)
{
    // The handler and the caller share this vector, so it goes on filling after the return; read
    // it again after each request.
    auto received = std::make_shared<std::vector<Json>>();
    const Json body{{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", responseCode}, {"data", data}}}};
    standin.server().routes().addHttp(QHttpServerRequest::Method::Post,
                                      QStringLiteral("/api/website-slides/scholarship-subscribe"),
                                      [received, body](const QHttpServerRequest& request) {
                                          received->push_back(Json::parse(request.body().toStdString())["params"]);
                                          return standin::HttpReply::json(body);
                                      });
    return received;
}

qint64 ScholarshipTestbed::countryId(const char* code)
{
    return standin.server().accounts().directory.countryIdByCode(code).value();
}

ScholarshipSubscriptionForm ScholarshipTestbed::validForm()
{
    return ScholarshipSubscriptionForm{.gpa = QStringLiteral("3.6"),
                                       .englishProficiency = QStringLiteral("IELTS"),
                                       .notes = QStringLiteral("Looking for funded soil science programmes"),
                                       .studyLevel = QStringLiteral("master"),
                                       .countryIds = {countryId("GH"), countryId("KE")},
                                       .scholarshipType = QStringLiteral("fully-funded")};
}

} // namespace velmora::test
