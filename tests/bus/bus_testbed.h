#pragma once

// The bus against an in-process stand-in server and a recording notification server on a private
// D-Bus session: a ResearchService over a fake secure store (the one platform seam between them and
// the test), the desktop notifications over real D-Bus, and a recorder of the holder's states.

#include "core/common/cubits/app_socket_cubit.h"
#include "core/config/app_config.h"
#include "core/services/push_notification/push_notification_service.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"

#include "fakes/fake_notification_permission.h"
#include "fakes/fake_secure_store.h"
#include "fakes/recording_url_launcher.h"
#include "recording_notification_service.h"
#include "standin_fixture.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::test {

using namespace std::chrono_literals;

class BusTestbed {
public:
    BusTestbed();
    ~BusTestbed();

    // Signs a demo account in (its token is stored for the bus) and returns its partner id.
    qint64 signIn();
    qint64 signInOtherUser();

    // A bus holder with short timings; the own partner is read from `ownPartner` at each frame.
    std::unique_ptr<AppSocketCubit> makeCubit(AppSocketCubit::Timings timings = kFastTimings);

    // The bodies of the desktop notifications shown so far, in order.
    QStringList notifiedBodies() const;

    static constexpr AppSocketCubit::Timings kFastTimings{.presenceInterval = 150ms, .reconnectDelay = 100ms};

    QTemporaryDir preferencesDir;
    StandinFixture standin;
    RecordingNotificationService notificationServer;
    std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
    std::shared_ptr<SecureStorageService> storage = std::make_shared<SecureStorageService>(store);
    std::shared_ptr<AppConfig> config = std::make_shared<AppConfig>();
    std::shared_ptr<ResearchService> research;
    std::shared_ptr<FakeNotificationPermission> permission = std::make_shared<FakeNotificationPermission>();
    std::shared_ptr<PushNotificationService> push;
    // The signed-in user's partner as the user holder would give it.
    std::optional<qint64> ownPartner;

private:
    qint64 signInAs(const std::string& email, const std::string& password);
};

// Every state the holder emits, by kind, with the time since the recorder was made.
class StateLog {
public:
    explicit StateLog(const AppSocketCubit& cubit);

    struct Entry {
        QString kind;
        std::chrono::milliseconds at;
        // The notifications of a NewMessage state.
        Json notifications;
    };

    const std::vector<Entry>& entries() const { return entries_; }
    QStringList kinds() const;
    // The NewMessage states' notification lists, in order.
    std::vector<Json> frames() const;
    int count(const QString& kind) const;
    // Waits until `kind` has been emitted `times` times in all.
    bool waitFor(const QString& kind, int times = 1, std::chrono::milliseconds timeout = 10s) const;
    void clear() { entries_.clear(); }

    static QString kindOf(const AppSocketState& state);

private:
    QElapsedTimer clock_;
    std::vector<Entry> entries_;
};

// A message of the server's message store, with the keys every message carries.
Json storeMessage(qint64 id, qint64 authorId, qint64 threadId, const QString& body);
// A message store with the messages and the authors (partner id -> name).
Json messageStore(const std::vector<Json>& messages, const std::vector<std::pair<qint64, QString>>& authors);

} // namespace velmora::test
