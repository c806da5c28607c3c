/*
 * Signs a user in with Google through the browser, using the OAuth authorization code flow with
 * PKCE, and yields the access token. signIn listens on a loopback port, opens the browser and
 * waits on an attempt object that the connected signals finish with an outcome. pending_ refers to
 * that attempt, which lets signOut or a newer signIn end it. initialize has to come first, since
 * signIn refuses to run without a client id.
 */
#include "core/services/research/api/google_sign_in.h"

#include "core/error/exceptions.h"
#include "core/platform/url_launcher.h"
#include "core/services/research/api/google_sign_in_attempt.h"

#include <QCoro/QCoroSignal>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace velmora {

namespace {

// Random text from the system's secure generator, base64url without padding.
QByteArray randomUrlSafeText(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    for (char& byte : data) {
        byte = char(QRandomGenerator::system()->bounded(256));
    }
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Hashes the verifier's text, not the random bytes behind it; the 32-byte digest becomes 43
// characters.
QByteArray pkceChallenge(const QByteArray& verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

OAuthEndpoints OAuthEndpoints::google()
{
    return {QUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")),
            QUrl(QStringLiteral("https://oauth2.googleapis.com/token"))};
}

GoogleSignIn::GoogleSignIn(QNetworkAccessManager& network, std::shared_ptr<UrlLauncher> launcher,
                           std::chrono::milliseconds browserTimeout)
    : network_(&network), launcher_(std::move(launcher)), browserTimeout_(browserTimeout)
{
}

GoogleSignIn::~GoogleSignIn() = default;

void GoogleSignIn::initialize(QString clientId, OAuthEndpoints endpoints)
{
    // Tested before anything is assigned, so a refused call leaves the earlier settings in place.
    // The trimming serves the test only; the id is stored as given.
    if (clientId.trimmed().isEmpty()) {
        throw FailureException(FailureKind::Unexpected,
                               QStringLiteral("GOOGLE_DESKTOP_OAUTH_CLIENT_ID is not set: Google sign-in cannot start."));
    }
    clientId_ = std::move(clientId);
    endpoints_ = std::move(endpoints);
}

// Ends an attempt in progress, whose caller then gets nothing; without one this does nothing.
void GoogleSignIn::signOut()
{
    if (pending_) {
        pending_->finish(GoogleSignInAttempt::Outcome::cancelled);
    }
}

QCoro::Task<std::optional<GoogleAccount>> GoogleSignIn::signIn(QStringList scopes)
{
    using Outcome = GoogleSignInAttempt::Outcome;
    if (clientId_.isEmpty()) {
        throw FailureException(FailureKind::Unexpected, QStringLiteral("Google sign-in is not set up."));
    }
    // An attempt still waiting is cancelled before the new one starts, so two never compete for
    // pending_.
    signOut();

    GoogleSignInAttempt attempt;
    pending_ = &attempt;
    QOAuth2AuthorizationCodeFlow flow(network_);
    // Port 0 lets the system pick a free port. The flow is the handler's parent and deletes it
    // when this function ends.
    auto* answers = new QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost), 0, &flow);
    if (!answers->isListening()) {
        throw FailureException(FailureKind::Unexpected,
                               QStringLiteral("Google sign-in cannot receive the browser's answer: no loopback port is free."));
    }
    flow.setReplyHandler(answers);
    flow.setClientIdentifier(clientId_);
    flow.setAuthorizationUrl(endpoints_.authorization);
    flow.setAccessTokenUrl(endpoints_.token);
    flow.setScope(scopes.join(QLatin1Char(' ')));

    // 32 random bytes become 43 characters. The browser's answer must bring this text back, which
    // ties it to this attempt.
    const QString state = QString::fromLatin1(randomUrlSafeText(32));
    flow.setState(state);
    const QByteArray verifier = randomUrlSafeText(48);
    // The browser request carries only the hash and the token request the verifier itself, so the
    // code alone is not enough to obtain the token. The verifier is captured by value, so the
    // function keeps its own copy.
    flow.setModifyParametersFunction([verifier](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant>* parameters) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            parameters->insert(QStringLiteral("code_challenge"), pkceChallenge(verifier));
            parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            parameters->insert(QStringLiteral("code_verifier"), verifier);
        }
    });

    const QUrl tokenUrl = endpoints_.token;
    QObject::connect(&flow, &QAbstractOAuth::authorizeWithBrowser, &attempt, [&](const QUrl& url) {
        if (!launcher_->openUrl(url)) {
            attempt.finish(Outcome::failed, {FailureKind::Unexpected, QStringLiteral("the browser could not be opened")});
        }
    });
    // The flow checks the answer too, but gives up silently; checking it here ends the sign-in at once.
    QObject::connect(answers, &QAbstractOAuthReplyHandler::callbackReceived, &attempt, [&](const QVariantMap& values) {
        // An error is looked at first, then the state, then the code. A declined consent counts as
        // a cancel, not a failure. A good answer finishes nothing here, as the flow still has to
        // fetch the token.
        const QString error = values.value(QStringLiteral("error")).toString();
        if (error == QStringLiteral("access_denied")) {
            attempt.finish(Outcome::cancelled);
        } else if (!error.isEmpty()) {
            attempt.finish(Outcome::failed, {FailureKind::Unexpected, QStringLiteral("the authorisation server answered %1").arg(error)});
        } else if (values.value(QStringLiteral("state")).toString() != state) {
            attempt.finish(Outcome::failed,
                           {FailureKind::UnreadableReply, QStringLiteral("the browser's answer does not belong to this sign-in")});
        } else if (values.value(QStringLiteral("code")).toString().isEmpty()) {
            attempt.finish(Outcome::failed, {FailureKind::UnreadableReply, QStringLiteral("the answer holds no code")});
        }
    });
    // The manager also serves other requests, so the address is compared to pick out the token
    // reply. With the attempt as context object, the connection goes away together with it.
    QObject::connect(network_, &QNetworkAccessManager::finished, &attempt, [&](QNetworkReply* reply) {
        if (reply->url() == tokenUrl && reply->error() != QNetworkReply::NoError) {
            attempt.finish(Outcome::failed, {FailureKind::Network, reply->errorString()});
        }
    });
    QObject::connect(&flow, &QAbstractOAuth::requestFailed, &attempt,
                     [&] { attempt.finish(Outcome::failed, {FailureKind::Unexpected, QStringLiteral("the token request failed")}); });
    QObject::connect(&flow, &QAbstractOAuth::granted, &attempt, [&] { attempt.finish(Outcome::granted); });

    flow.grant();
    // grant() may already have ended the attempt, for instance when the browser could not be
    // opened. Waiting then would last for the whole timeout, because the signal has already
    // passed.
    if (attempt.outcome() == Outcome::pending) {
        co_await qCoro(&attempt, &GoogleSignInAttempt::ended, browserTimeout_);
    }
    answers->close();
    switch (attempt.outcome()) {
    case Outcome::granted:
        co_return GoogleAccount{Secret(flow.token())};
    case Outcome::failed:
        throw FailureException(attempt.failure());
    // A timeout leaves the outcome pending and is answered like a cancel: nothing is returned and
    // nothing is thrown.
    case Outcome::pending:
    case Outcome::cancelled:
        break;
    }
    co_return std::nullopt;
}

} // namespace velmora
