#include "auth_test_support.h"
#include "records/record_store.h"
#include "token_spellings.h"

#include <QDateTime>

namespace velmora::test {
namespace {

using SignIn = AuthTest;

TEST_F(SignIn, TheTokenIsSignedWithThePublishedKeyAndDescribesTheUser)
{
    const std::string token = signInDemo();
    const Json payload = payloadOf(token);
    ASSERT_TRUE(payload.is_object());

    const double now = double(QDateTime::currentSecsSinceEpoch());
    ASSERT_TRUE(payload["exp"].is_number_float()) << "the client reads exp as a real number";
    // The token must last at least 3000 seconds from now. That is below its real lifetime, so a
    // slow run does not break the check.
    EXPECT_GT(payload["exp"].get<double>(), now + 3000);
    EXPECT_TRUE(payload["refresh_token"].is_string());
    EXPECT_EQ(payload["verified"], true);
    // The same user id appears under both keys, and again in the user context below.
    EXPECT_EQ(payload["id"], payload["uid"]);
    EXPECT_EQ(payload["name"], demo().name);
    EXPECT_EQ(payload["account_setup_completed"], true);
    EXPECT_EQ(payload["oauth_uid"], false);
    EXPECT_TRUE(payload["write_date"].is_string());
    EXPECT_EQ(payload["user_context"], (Json{{"lang", "en_US"}, {"tz", "Africa/Douala"}, {"uid", payload["uid"]}}));
    const Json& partner = payload["partner"];
    EXPECT_TRUE(partner["id"].is_number_integer());
    EXPECT_EQ(partner["email"], demo().email);
    EXPECT_EQ(partner["prefered_name"], "Amara");
    EXPECT_EQ(partner["researcher_type"], "student");
    EXPECT_EQ(partner["academic_level"], "masters");
    EXPECT_EQ(partner["scholarship_subscribed"], false);
    EXPECT_TRUE(payload["currencies"].is_object());
}

TEST_F(SignIn, TheCurrenciesEndWithTheAccountsOwnCurrency)
{
    auto& records = standin.server().context().records;
    const auto euro = records.create("res.currency", {{"name", "EUR"}, {"symbol", "€"}, {"position", "after"},
                                                      {"decimal_places", 2}});
    const auto franc = records.create("res.currency", {{"name", "XAF"}, {"symbol", "FCFA"}, {"position", "after"},
                                                       {"decimal_places", 0}});
    // Relies on the first user record being the demo account, as the sign-in below is read for
    // that account's currency.
    const Json user = records.all("res.users").front();
    // The euro was created before the franc, so it can come last only because it is the account's
    // own currency and not because of creation order.
    records.write("res.users", {user["id"].get<std::int64_t>()}, {{"currency_id", euro}});

    const Json currencies = payloadOf(signInDemo())["currencies"];
    std::vector<std::string> keys;
    // Collects the keys in the order in which the payload holds them, since that order is what is
    // being tested.
    for (const auto& entry : currencies.items()) {
        keys.push_back(entry.key());
    }
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys.back(), std::to_string(euro));
    EXPECT_NE(std::find(keys.begin(), keys.end(), std::to_string(franc)), keys.end());
    // The second number of digits comes from the currency's decimal places: 2 for the euro and 0
    // for the franc.
    EXPECT_EQ(currencies[std::to_string(euro)], (Json{{"symbol", "€"}, {"position", "after"}, {"digits", {69, 2}}}));
    EXPECT_EQ(currencies[std::to_string(franc)]["digits"], (Json{69, 0}));
}

TEST_F(SignIn, BadCredentialsAndUnknownDatabasesAreRefused)
{
    struct Case {
        const char* what;
        Json params;
    };
    // Each row has one thing wrong or missing. The database must be named, too: leaving it out is
    // refused like a wrong one.
    const std::vector<Case> cases = {
        {"wrong password", {{"login", demo().email}, {"password", "wrong-password"}, {"db", "velmora"}}},
        {"unknown login", {{"login", "nobody@velmora.test"}, {"password", demo().password}, {"db", "velmora"}}},
        {"unknown database", {{"login", demo().email}, {"password", demo().password}, {"db", "other"}}},
        {"no database", {{"login", demo().email}, {"password", demo().password}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json reply = call("auth/signin", c.params);
        EXPECT_NE(errorOf(reply).find("Access Denied"), std::string::npos) << reply.dump();
    }
}

TEST_F(SignIn, TheLoginIgnoresLetterCaseAndBlanks)
{
    // Both the blanks around the address and its capitals are dropped before the account is looked
    // up.
    EXPECT_FALSE(signIn("  AMARA@Velmora.TEST ", demo().password).empty());
}

TEST_F(SignIn, RepeatedFailuresPauseTheLoginForAWhile)
{
    // Five wrong passwords start the pause. The next attempt uses the right password and is still
    // refused, so it is the login that is blocked and not the guess.
    for (int i = 0; i < 5; ++i) {
        call("auth/signin", {{"login", demo().email}, {"password", "guess-" + std::to_string(i)}, {"db", "velmora"}});
    }
    const Json paused = call("auth/signin", {{"login", demo().email}, {"password", demo().password}, {"db", "velmora"}});
    EXPECT_EQ(errorOf(paused), "Too many failed sign-ins. Please try again in a few minutes.");
    // Sixteen minutes are enough for the pause to end, and the right password works again.
    standin.advanceClock(16 * 60);
    EXPECT_FALSE(signInDemo().empty());
}

TEST_F(SignIn, SignedRoutesAcceptOnlyAValidCurrentToken)
{
    const std::string token = signInDemo();
    EXPECT_EQ(dataOf(call("auth/profile", Json::object(), token))["login"], demo().email);

    std::string tampered = token;
    // Flips one bit of a character in the payload part, after the first dot, so the signature no
    // longer matches the content.
    tampered[tampered.find('.') + 5] ^= 1;
    // Keeps the genuine header and payload and replaces only the signature.
    const std::string otherKeyed = token.substr(0, token.rfind('.') + 1) + "AAAA";
    for (const std::string& bad : {std::string(), std::string("garbage"), tampered, otherKeyed}) {
        EXPECT_EQ(errorOf(call("auth/profile", Json::object(), bad)), "Session Expired");
    }
    // One second more than an hour, which is past the token's lifetime. The token was accepted at
    // the start of this test, so its age alone makes the difference.
    standin.advanceClock(3601);
    EXPECT_EQ(errorOf(call("auth/profile", Json::object(), token)), "Session Expired");
}

// The stand-in's verifier gives a token one spelling too: another spelling of a genuine one is no session.
TEST_F(SignIn, OtherSpellingsOfAGenuineTokenAreRefused)
{
    const std::string token = signInDemo();
    const auto spellings = otherSpellingsOf(token);
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GE(spellings.size(), 6u);
    for (const auto& [what, spelling] : spellings) {
        EXPECT_EQ(errorOf(call("auth/profile", Json::object(), spelling)), "Session Expired") << what;
    }
    // The genuine spelling still works, so the refusals were about the spelling and not about an
    // ended session.
    EXPECT_EQ(dataOf(call("auth/profile", Json::object(), token))["login"], demo().email);
}

TEST_F(SignIn, ARefreshTokenWorksOnce)
{
    const std::string first = signInDemo();
    const Json refresh{{"refresh_token", payloadOf(first)["refresh_token"]}, {"db", "velmora"}};
    const Json second = dataOf(call("auth/refresh-token", refresh));
    ASSERT_TRUE(second.is_string());
    EXPECT_TRUE(payloadOf(second.get<std::string>()).is_object());
    // The first exchange used the refresh token up, so sending the same request again finds no
    // session.
    EXPECT_EQ(errorOf(call("auth/refresh-token", refresh)), "Session Expired");

    // The new token's own refresh token works, in the same database only.
    const Json next = payloadOf(second.get<std::string>())["refresh_token"];
    // A refusal for the wrong database does not use up the token: the next line exchanges the same
    // one successfully.
    EXPECT_NE(errorOf(call("auth/refresh-token", {{"refresh_token", next}, {"db", "other"}})).find("Access Denied"),
              std::string::npos);
    EXPECT_TRUE(dataOf(call("auth/refresh-token", {{"refresh_token", next}, {"db", "velmora"}})).is_string());
}

TEST_F(SignIn, ARefreshTokenExpires)
{
    const Json refresh{{"refresh_token", payloadOf(signInDemo())["refresh_token"]}, {"db", "velmora"}};
    // Thirty-one days take an unused refresh token past its lifetime.
    standin.advanceClock(31 * 24 * 3600);
    EXPECT_EQ(errorOf(call("auth/refresh-token", refresh)), "Session Expired");
}

} // namespace
} // namespace velmora::test
