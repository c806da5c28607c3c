#pragma once

// A ResearchService pointed at an in-process stand-in server, over a fake secure store (the one
// platform seam between them and the test).

#include "core/config/app_config.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"

#include "fakes/fake_secure_store.h"
#include "fakes/scripted_browser.h"
#include "standin_fixture.h"

#include <QHttpServerRequest>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace velmora::test {

// One request as the server received it.
struct ReceivedRequest {
    QByteArray body;
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers;

    // The value of a header, empty when it was not sent; several headers of one name are joined.
    QByteArray header(const QByteArray& name) const;
    int count(const QByteArray& name) const;
};

// Lets the calls a test left under way end while the stand-in still answers: a call still waiting when
// the test ends would wait for ever, its coroutines never freed. A call can start a turn or two after
// another ends (a token read, the next page), so the network and the boxes' workers (an answer being
// cached) must stay quiet for a few polls.
void settleCalls(ResearchService& service);

class ResearchTestbed {
public:
    ResearchTestbed();
    ~ResearchTestbed();

    // Signs the verified demo person in through the service, so signed routes answer.
    void signInDemoUser();

    // Saves the user's language preference ("app_locale") in the testbed's own preferences file.
    void saveAppLocale(const QString& locale);

    // Adds a route "/api/<route>" to the stand-in that records every request and answers `reply`.
    std::shared_ptr<std::vector<ReceivedRequest>> recordRoute(const QString& route, const standin::Json& reply,
                                                              int status = 200);

    QTemporaryDir preferencesDir;
    StandinFixture standin;
    std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
    std::shared_ptr<SecureStorageService> storage = std::make_shared<SecureStorageService>(store);
    // The user's browser, for Google sign-in.
    std::shared_ptr<ScriptedBrowser> browser = std::make_shared<ScriptedBrowser>();
    std::shared_ptr<AppConfig> config = std::make_shared<AppConfig>();
    std::shared_ptr<ResearchService> service;
};

} // namespace velmora::test
