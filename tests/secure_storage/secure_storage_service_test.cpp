/*
 * Checks how the storage service turns tokens, sessions and message ids into stored texts, and how
 * it behaves when the store fails. Most tests put a fake store under the service: they seed its
 * values or script its failures first, then call the service and look at what the fake holds and
 * when it was asked. The last test replaces the fake with the real keyring and builds a new
 * service for each simulated run.
 */
#include "core/platform/desktop/keychain_secure_store.h"
#include "core/services/secure_storage/secure_storage_service.h"

#include "async.h"
#include "failures.h"
#include "fakes/fake_secure_store.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Kind = SecureStoreError::Kind;

class SecureStorageServiceTest : public ::testing::Test {
protected:
    // Shared with the service, so a test can script and inspect the very store the service uses.
    // It has to be declared before `storage`, which takes it at construction.
    std::shared_ptr<test::FakeSecureStore> store = std::make_shared<test::FakeSecureStore>();
    SecureStorageService storage{store};
};

TEST_F(SecureStorageServiceTest, KeepsTheTokenTheSessionAndTheLastMessageUnderTheirKeys)
{
    test::await(storage.saveToken(Secret(QStringLiteral("token-1"))));
    test::await(storage.saveSession(Json{{"uid", 7}, {"exp", 1.5}, {"user_context", {{"lang", "fr_FR"}}}}));
    test::await(storage.saveLastMessageId(4711));

    EXPECT_EQ(store->values.value("auth_token"), "token-1");
    // The text is compared as a whole, so the order of the keys counts: they are expected as they
    // were put in, not sorted.
    EXPECT_EQ(store->values.value("session"), R"({"uid":7,"exp":1.5,"user_context":{"lang":"fr_FR"}})");
    // The number is kept as decimal text and has to come back as a number below.
    EXPECT_EQ(store->values.value("last_message_id"), "4711");

    // A new service (a new run) reads what the store holds.
    SecureStorageService nextRun(store);
    EXPECT_EQ(test::await(nextRun.getToken())->reveal(), "token-1");
    EXPECT_EQ(test::await(nextRun.getJsonSession())->at("user_context").at("lang"), "fr_FR");
    EXPECT_EQ(test::await(nextRun.getLastMessageId()), 4711);
}

TEST_F(SecureStorageServiceTest, UpdateSessionMergesOverTheStoredSessionOnly)
{
    // An update without a stored session must not create one, or a partial session would look like
    // a signed-in user.
    test::await(storage.updateSession(Json{{"verified", true}}));
    EXPECT_FALSE(store->values.contains("session")) << "no session, nothing to update";

    test::await(storage.saveSession(Json{{"uid", 7}, {"verified", false}, {"name", "Ada"}}));
    // The new value wins for `verified`, `tz` is added at the end, and `uid` and `name` stay
    // because the update does not mention them.
    test::await(storage.updateSession(Json{{"verified", true}, {"tz", "Europe/Paris"}}));
    EXPECT_EQ(store->values.value("session"), R"({"uid":7,"verified":true,"name":"Ada","tz":"Europe/Paris"})");
}

// The service goes (its run ends) while a session update waits for a retry of its read: the update
// ends with it, and nothing is written on its behalf.
TEST_F(SecureStorageServiceTest, AnUpdateWhoseServiceWentMeanwhileChangesNothing)
{
    store->values.insert("session", R"({"uid":7,"verified":false})");
    auto service = std::make_unique<SecureStorageService>(store);
    // The one failure hits the update's read, which leaves the update waiting for its retry when
    // the service is destroyed.
    store->failNext(1, Kind::Transient);
    auto update = service->updateSession(Json{{"verified", true}});
    service.reset();
    // The task must still finish after its service is gone; one that never resumed would hang
    // here.
    test::await(std::move(update));
    EXPECT_EQ(store->values.value("session"), R"({"uid":7,"verified":false})");
}

TEST_F(SecureStorageServiceTest, StoredTextsThatAreNotWhatTheyShouldBeCountAsNothing)
{
    store->values.insert("last_message_id", "abc");
    store->values.insert("session", "{not json");
    EXPECT_EQ(test::await(storage.getLastMessageId()), std::nullopt);
    EXPECT_EQ(test::await(storage.getJsonSession()), std::nullopt);

    // A fresh service, so the answer cannot rest on anything `storage` kept from its earlier read.
    // This text is valid JSON but an array, and a session has to be an object.
    SecureStorageService other(store);
    store->values.insert("session", "[1, 2]");
    EXPECT_EQ(test::await(other.getJsonSession()), std::nullopt);
}

TEST_F(SecureStorageServiceTest, AReadThatFailsTwiceForATransientReasonSucceedsOnTheThirdTry)
{
    store->values.insert("auth_token", "token-1");
    // Two failures use up the first two tries, so the third is the first that can succeed.
    store->failNext(2, Kind::Transient);

    EXPECT_EQ(test::await(storage.getToken())->reveal(), "token-1");

    // Pauses of 100 and 200 ms.
    ASSERT_EQ(store->operationTimes.size(), 3u);
    // Only lower bounds are checked, because a busy machine may stretch a pause but must not
    // shorten it.
    EXPECT_GE(store->operationTimes[1] - store->operationTimes[0], 100ms);
    EXPECT_GE(store->operationTimes[2] - store->operationTimes[1], 200ms);
}

TEST_F(SecureStorageServiceTest, GivesUpAfterThreeTransientFailuresAndAtOnceOnAnyOther)
{
    test::LogCapture log;
    // Exactly as many failures as there are tries; with two the read would succeed, as in the test
    // before.
    store->failNext(3, Kind::Transient);
    EXPECT_THROW(test::await(storage.getSession()), SecureStoreError);
    EXPECT_EQ(store->operationTimes.size(), 3u);
    EXPECT_TRUE(log.contains("[SecureStorageService] Storage operation failed after 3 attempts: the keyring is locked"));

    // Cleared so that the count below belongs to the permanent failure alone, which must cost a
    // single operation.
    store->operationTimes.clear();
    store->failNext(1, Kind::Permanent);
    EXPECT_THROW(test::await(storage.getToken()), SecureStoreError);
    EXPECT_EQ(store->operationTimes.size(), 1u);
}

TEST_F(SecureStorageServiceTest, WithoutAKeyringChangesHoldForThisRunAndTheFailureIsReported)
{
    store->unavailable = true;
    // Attached before the first call, since a spy sees only signals emitted after it was made.
    QSignalSpy failures(&storage, &SecureStorageService::storageFailed);

    EXPECT_THROW(test::await(storage.saveToken(Secret(QStringLiteral("token-1")))), SecureStoreError);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.at(0).at(0).value<Failure>(),
              (Failure{FailureKind::Storage, "The name org.freedesktop.secrets was not provided"}));
    // The failed save still counts for this run: the token comes back although the store holds
    // nothing, as the next check shows.
    EXPECT_EQ(test::await(storage.getToken())->reveal(), "token-1");
    EXPECT_TRUE(store->values.isEmpty());

    EXPECT_THROW(test::await(storage.deleteToken()), SecureStoreError);
    // Two in all, one for the save and one for the delete; reading the held token in between
    // reported nothing.
    EXPECT_EQ(failures.size(), 2);
    // The failed delete holds for this run too, so the token kept in memory is gone.
    EXPECT_EQ(test::await(storage.getToken()), std::nullopt);
}

// The same service over the real Secret Service of the test session.
TEST(SecureStorageServiceOverKeyring, ASessionSavedInOneRunIsThereInTheNextUntilDeleted)
{
    // A random name keeps this run apart from entries left by an earlier one. All three services
    // below must use it, since it is what links the runs.
    const QString service = QStringLiteral("velmora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // Each block is one run: its service and store are destroyed at the end, so the next can
        // only know what reached the keyring.
        SecureStorageService storage(std::make_shared<KeychainSecureStore>(service));
        test::await(storage.saveSession(Json{{"uid", 7}, {"exp", 2e9}}));
        test::await(storage.saveToken(Secret(QStringLiteral("token-1"))));
    }
    {
        SecureStorageService storage(std::make_shared<KeychainSecureStore>(service));
        EXPECT_EQ(test::await(storage.getJsonSession()), (Json{{"uid", 7}, {"exp", 2e9}}));
        EXPECT_EQ(test::await(storage.getToken())->reveal(), "token-1");
        test::await(storage.deleteToken());
        test::await(storage.deleteSession());
    }
    // A third run, because the one that deleted the entries could be answering from memory.
    SecureStorageService storage(std::make_shared<KeychainSecureStore>(service));
    EXPECT_EQ(test::await(storage.getToken()), std::nullopt);
    EXPECT_EQ(test::await(storage.getSession()), std::nullopt);
}

} // namespace
} // namespace velmora
