#pragma once

#include "core/services/research/research_file_download_url.h"

#include <QString>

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

    // The content address of a server file: base address + "/api/content/<model>/<id>/<field>?download=true".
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
    explicit ResearchService(std::shared_ptr<const AppConfig> config);

    std::shared_ptr<const AppConfig> config_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::shared_ptr<GoogleSignIn> googleSignIn_;
    std::unique_ptr<ApiClient> apiClient_;
    std::unique_ptr<AuthClient> authClient_;
    std::unique_ptr<DatabaseClient> databaseClient_;
    std::shared_ptr<SocketClient> socketClient_;
};

} // namespace velmora
