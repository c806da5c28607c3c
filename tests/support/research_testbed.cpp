#include "research_testbed.h"

#include "core/common/providers/preferences.h"
#include "core/data/box.h"
#include "core/services/research/api/auth_client.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "http/http_reply.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>

namespace velmora::test {

QByteArray ReceivedRequest::header(const QByteArray& name) const
{
    // Names match in any letter case, and repeated headers are joined: "a" and "b" give "a, b". A
    // missing header and an empty one both give an empty value; count() tells them apart.
    QByteArrayList values;
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            values.append(value);
        }
    }
    return values.join(", ");
}

int ReceivedRequest::count(const QByteArray& name) const
{
    return int(std::count_if(headers.cbegin(), headers.cend(),
                             [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; }));
}

ResearchTestbed::ResearchTestbed()
{
    // This setting is shared by the whole process, so two beds alive at once would use the file of
    // the one made last.
    Preferences::useFile(preferencesDir.filePath(QStringLiteral("preferences.ini")));
    config->load({{QStringLiteral("RESEARCH_ERP"), standin.baseUrl().toString()},
                  {QStringLiteral("MS_DB"), QString::fromStdString(standin.databaseName())},
                  {QStringLiteral("TOKEN_VERIFICATION_KEY"), QString::fromLatin1(standin.publicKeyPem())}},
                 standin.dataDir());
    service = ResearchService::initialise({config, storage, browser});
}

void settleCalls(ResearchService& service)
{
    // A bed kept for the whole program (the gallery's) goes after the application: no event loop is
    // left to wait in, and no call can still be under way.
    if (!QCoreApplication::instance()) {
        return;
    }
    QNetworkAccessManager& network = service.network();
    int quietPolls = 0;
    waitUntil([&] {
        const QList<QNetworkReply*> replies = network.findChildren<QNetworkReply*>();
        const bool running =
            std::any_of(replies.begin(), replies.end(), [](const QNetworkReply* reply) { return reply->isRunning(); })
            || Box::visitsUnderWay() > 0;
        // One finished call may start the next, so a single idle poll proves little. Twenty in a
        // row are needed: after 19 idle polls, one running reply or box visit puts the count back
        // to 0.
        quietPolls = running ? 0 : quietPolls + 1;
        return quietPolls >= 20;
    });
}

ResearchTestbed::~ResearchTestbed()
{
    if (service) {
        settleCalls(*service);
    }
    Preferences::useFile(QString());
}

void ResearchTestbed::signInDemoUser()
{
    const auto& demo = standin::verifiedDemoAccount();
    // Only the service's own session is signed in; the answer is dropped and no user holder is
    // filled.
    await(service->authClient().login(
        {.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))}));
}

void ResearchTestbed::saveAppLocale(const QString& locale)
{
    if (!Preferences::open()->setText(preference_keys::appLocale, locale)) {
        throw std::runtime_error("cannot save the language preference");
    }
}

std::shared_ptr<std::vector<ReceivedRequest>> ResearchTestbed::recordRoute(const QString& route,
                                                                          const standin::Json& reply, int status)
{
    // The handler and the caller share the vector, so requests that come after the test has let go
    // of it still have a place to land. The route "chat/completion" is served at
    // "/api/chat/completion", with the same reply each time.
    auto received = std::make_shared<std::vector<ReceivedRequest>>();
    standin.server().routes().addHttp(QHttpServerRequest::Method::Post, QStringLiteral("/api/") + route,
                                      [received, reply, status](const QHttpServerRequest& request) {
                                          received->push_back({request.body(), request.value("content-type"),
                                                               request.headers()});
                                          return standin::HttpReply::json(reply, status);
                                      });
    return received;
}

} // namespace velmora::test
