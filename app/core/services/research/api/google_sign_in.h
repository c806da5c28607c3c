#pragma once

#include "core/utils/secret.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace velmora {

class UrlLauncher;
class GoogleSignInAttempt;

// Where the browser asks for the user's consent, and where the code is exchanged for a token.
struct OAuthEndpoints {
    QUrl authorization;
    QUrl token;

    static OAuthEndpoints google();
};

// The Google account the user chose: what the server needs to sign the user in.
struct GoogleAccount {
    Secret accessToken;
};

// Desktop Google sign-in: the authorization-code flow in the user's browser, answered on a loopback
// address (127.0.0.1), with PKCE (S256) and a random state that the answer must bring back unchanged.
// The application holds no client secret.
class GoogleSignIn {
public:
    // How long the user has to finish in the browser before the sign-in counts as cancelled.
    static constexpr std::chrono::minutes kDefaultBrowserTimeout{5};

    GoogleSignIn(QNetworkAccessManager& network, std::shared_ptr<UrlLauncher> launcher,
                 std::chrono::milliseconds browserTimeout = kDefaultBrowserTimeout);
    ~GoogleSignIn();

    // Registers the client id under which the application signs users in (start-up does this once).
    // Throws FailureException when the id is empty.
    void initialize(QString clientId, OAuthEndpoints endpoints = OAuthEndpoints::google());

    // Opens the browser and waits for the user's choice. Nothing when the user refuses, starts another
    // sign-in, signs out meanwhile or does not finish in time; throws FailureException when the sign-in
    // fails (not set up, browser not opened, an answer that does not belong to this sign-in, a code
    // the token endpoint refuses).
    QCoro::Task<std::optional<GoogleAccount>> signIn(QStringList scopes);

    // Ends a sign-in still waiting for the browser. Nothing about the account is kept between sign-ins.
    void signOut();

private:
    QNetworkAccessManager* network_;
    std::shared_ptr<UrlLauncher> launcher_;
    std::chrono::milliseconds browserTimeout_;
    QString clientId_;
    OAuthEndpoints endpoints_;
    QPointer<GoogleSignInAttempt> pending_;
};

} // namespace velmora
