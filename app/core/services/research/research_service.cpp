/*
 * Builds the server facade in one pass and then hands out its parts. initialise() checks the
 * settings before it constructs the service, then fills the client slots through the public
 * setters; setters and getters share two helpers that enforce the set-once rule. The origin
 * computed at that moment is what authorizedRequest() compares addresses with, while baseUrl() and
 * the download addresses read the configuration anew on each call. The token is not kept here: it
 * is read from the shared storage for each authorized request.
 */
#include "core/services/research/research_service.h"

#include "core/config/app_config.h"
#include "core/error/exceptions.h"
#include "core/services/research/api/api_client.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/api/google_sign_in.h"
#include "core/services/research/bus/socket_client.h"
#include "core/services/research/utils/auth_headers.h"
#include "core/services/research/utils/secure_address.h"
#include "core/services/research/utils/token_verifier.h"

#include <QNetworkAccessManager>

#include <stdexcept>

namespace velmora {

namespace {

// Works on unique and shared pointers alike, since it needs only a test for null and a move. The
// test comes first, so a refused call leaves the earlier client, and the references already handed
// out to it, intact. Passing null leaves the slot unset.
template <class Client>
void setOnce(Client& slot, Client client, const char* name)
{
    if (slot) {
        throw std::logic_error(std::string(name) + " is already set");
    }
    slot = std::move(client);
}

// Dereferencing a const smart pointer still gives a non-const object, which is how the const
// getters can return clients that callers may change.
template <class Client>
auto& readSet(const Client& slot, const char* name)
{
    if (!slot) {
        throw std::logic_error(std::string(name) + " is not set yet");
    }
    return *slot;
}

// The scheme, host and port of an address, the port always written (the scheme's default when the
// address has none), so that two spellings of one origin compare equal.
QUrl originOf(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(url.host());
    origin.setPort(port);
    return origin;
}

} // namespace

std::shared_ptr<ResearchService> ResearchService::initialise(const Dependencies& dependencies)
{
    const AppConfig& config = *dependencies.config;
    const QString baseUrl = config.value(config_keys::kResearchErp);
    const QString database = config.value(config_keys::kDatabase);
    if (baseUrl.isEmpty() || database.isEmpty()) {
        throw FailureException(FailureKind::Unexpected, QString::fromLatin1(kNotProperlySet));
    }
    // Must precede the client set-up, so that no client is ever made for a refused address.
    requireSecureAddress(baseUrl);
    // Read before the service exists: a missing or unusable key throws here and leaves no
    // half-made service behind.
    TokenVerifier verifier = TokenVerifier::fromConfig(config);

    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<ResearchService> service(
        new ResearchService(dependencies.config, originOf(QUrl(baseUrl)), dependencies.secureStorage));
    service->googleSignIn_ = std::make_shared<GoogleSignIn>(*service->network_, dependencies.urlLauncher);
    // Comes before the auth and database clients: both are built with apiClient(), which throws
    // while this slot is empty.
    service->setApiClient(std::make_unique<ApiClient>(baseUrl, *service->network_, dependencies.secureStorage));
    service->setAuthClient(std::make_unique<AuthClient>(service->apiClient(), database, dependencies.secureStorage,
                                                        service->googleSignIn_, std::move(verifier)));
    service->setDatabaseClient(std::make_unique<DatabaseClient>(service->apiClient()));
    service->setSocketClient(std::make_shared<SocketClient>(baseUrl, dependencies.secureStorage));
    return service;
}

// The network manager is created here, and Qt ties it to the current thread, so make the service
// on the thread that will use it.
ResearchService::ResearchService(std::shared_ptr<const AppConfig> config, QUrl origin,
                                 std::shared_ptr<SecureStorageService> storage)
    : config_(std::move(config)),
      origin_(std::move(origin)),
      storage_(std::move(storage)),
      network_(std::make_unique<QNetworkAccessManager>())
{
}

bool ResearchService::isServerAddress(const QUrl& url) const
{
    // Path, query and user info play no part, but the scheme does: http on the server's host does
    // not match an https origin.
    return url.isValid() && originOf(url) == origin_;
}

QCoro::Task<QNetworkRequest> ResearchService::authorizedRequest(QUrl url) const
{
    if (!isServerAddress(url)) {
        throw FailureException(FailureKind::Unexpected,
                               QStringLiteral("an address outside the server's origin gets no token: %1")
                                   .arg(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    }
    // Kept here: the service may go while the token is read.
    const std::shared_ptr<SecureStorageService> storage = storage_;
    // The set also holds the JSON content type, which a plain download has no use for, so only the
    // bearer header is copied. With no token stored the request is still returned, without that
    // header.
    const RequestHeaders headers = co_await authHeaders(*storage);
    QNetworkRequest request(url);
    if (headers.contains("Authorization")) {
        request.setRawHeader("Authorization", headers.value("Authorization"));
    }
    // The check above covers just the first address; this holds redirects to the same rule.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    co_return request;
}

// Defined here, where the client types are complete: the header only forward-declares them, and a
// unique_ptr cannot delete an incomplete type.
ResearchService::~ResearchService() = default;

QString ResearchService::baseUrl() const
{
    return config_->value(config_keys::kResearchErp);
}

QString ResearchService::getDownloadBinaryUrl(const ResearchFileDownloadUrl& file) const
{
    // The placeholders are filled in the literal before it is joined to the base address, so a
    // percent sequence in that address is left alone.
    QString address = baseUrl()
        + QStringLiteral("/api/content/%1/%2/%3?download=true").arg(file.model).arg(file.id).arg(file.field);
    if (!file.accessToken.isEmpty()) {
        // Encoded so that a "&" or "+" in the token stays part of its value: "a&b" is sent as
        // "a%26b".
        address += QStringLiteral("&access_token=") + QString::fromLatin1(QUrl::toPercentEncoding(file.accessToken));
    }
    return address;
}

ApiClient& ResearchService::apiClient() const
{
    return readSet(apiClient_, "ApiClient");
}

AuthClient& ResearchService::authClient() const
{
    return readSet(authClient_, "AuthClient");
}

DatabaseClient& ResearchService::databaseClient() const
{
    return readSet(databaseClient_, "DatabaseClient");
}

SocketClient& ResearchService::socketClient() const
{
    return readSet(socketClient_, "SocketClient");
}

void ResearchService::setApiClient(std::unique_ptr<ApiClient> client)
{
    setOnce(apiClient_, std::move(client), "ApiClient");
}

void ResearchService::setAuthClient(std::unique_ptr<AuthClient> client)
{
    setOnce(authClient_, std::move(client), "AuthClient");
}

void ResearchService::setDatabaseClient(std::unique_ptr<DatabaseClient> client)
{
    setOnce(databaseClient_, std::move(client), "DatabaseClient");
}

void ResearchService::setSocketClient(std::shared_ptr<SocketClient> client)
{
    setOnce(socketClient_, std::move(client), "SocketClient");
}

} // namespace velmora
