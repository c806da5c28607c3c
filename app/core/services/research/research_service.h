#pragma once

#include "core/services/research/research_file_download_url.h"

#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace velmora {

class ApiClient;
class AppConfig;
class AuthClient;
class DatabaseClient;
class GoogleSignIn;
class SecureStorageService;
class SocketClient;
class UrlLauncher;

// The facade of the ERP server: made once from the configuration at start-up and kept in the service
// locator (the only process-wide registry), it owns the one network access manager and the four
// server clients. Each client is set exactly once; setting one again, or reading one before it is
// set, is an error (std::logic_error).
class ResearchService {
public:
    static constexpr auto kNotProperlySet = "Environment variables RESEARCH_ERP or MS_DB are not properly set.";

    // What the service is made from.
    struct Dependencies {
        std::shared_ptr<const AppConfig> config;
        std::shared_ptr<SecureStorageService> secureStorage;
        // Opens the browser for Google sign-in.
        std::shared_ptr<UrlLauncher> urlLauncher;
    };

    // Makes an initialised service: reads RESEARCH_ERP and MS_DB (ConfigNotLoaded when the
    // configuration is not loaded; FailureException with kNotProperlySet when either is empty), refuses a
    // server address that is not https unless it is a loopback address, reads the token verification
    // key, then sets the API, auth, database and bus clients in that order.
    static std::shared_ptr<ResearchService> initialise(const Dependencies& dependencies);

    ~ResearchService();
    ResearchService(const ResearchService&) = delete;
    ResearchService& operator=(const ResearchService&) = delete;

    // RESEARCH_ERP as the configuration holds it now; empty when absent. Throws ConfigNotLoaded.
    QString baseUrl() const;

    // The server's origin (scheme, host and port), fixed when the service was made: the only place
    // the session's token is ever sent.
    const QUrl& serverOrigin() const { return origin_; }
    // Whether `url` is of the server's origin (the scheme's default port counts as given).
    bool isServerAddress(const QUrl& url) const;

    // A request for `url` that carries the session's bearer token, for the image loader and file
    // downloads. Only for an address of the server's origin: any other is refused (FailureException,
    // unexpected) before the token is read, and the request follows no redirect that leaves the origin.
    QCoro::Task<QNetworkRequest> authorizedRequest(QUrl url) const;

    // The content address of a server file: base address + "/api/content/<model>/<id>/<field>?download=true",
    // followed by "&access_token=" and the file's access token when it has one.
    QString getDownloadBinaryUrl(const ResearchFileDownloadUrl& file) const;

    QNetworkAccessManager& network() const { return *network_; }
    GoogleSignIn& googleSignIn() const { return *googleSignIn_; }

    ApiClient& apiClient() const;
    AuthClient& authClient() const;
    DatabaseClient& databaseClient() const;
    SocketClient& socketClient() const;

    void setApiClient(std::unique_ptr<ApiClient> client);
    void setAuthClient(std::unique_ptr<AuthClient> client);
    void setDatabaseClient(std::unique_ptr<DatabaseClient> client);
    void setSocketClient(std::shared_ptr<SocketClient> client);

private:
    ResearchService(std::shared_ptr<const AppConfig> config, QUrl origin, std::shared_ptr<SecureStorageService> storage);

    std::shared_ptr<const AppConfig> config_;
    QUrl origin_;
    std::shared_ptr<SecureStorageService> storage_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::shared_ptr<GoogleSignIn> googleSignIn_;
    std::unique_ptr<ApiClient> apiClient_;
    std::unique_ptr<AuthClient> authClient_;
    std::unique_ptr<DatabaseClient> databaseClient_;
    std::shared_ptr<SocketClient> socketClient_;
};

} // namespace velmora
