// The signed-in user read from the payload of a session token that the stand-in signs, exactly as the
// server hands it out: the token's member list, the server's false for empty fields and its currency order.

#include "core/common/models/user_model.h"
#include "core/utils/json_reading.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "records/record_store.h"
#include "standin_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <memory>

namespace velmora {
namespace {

class UserFromSession : public ::testing::Test {
protected:
    // Signs in over HTTP and returns the token's payload part, decoded; null when any step fails.
    Json signInPayload(const standin::DemoAccount& account)
    {
        const Json body{{"jsonrpc", "2.0"},
                        {"params",
                         {{"login", account.email}, {"password", account.password}, {"db", standin.databaseName()}}}};
        QNetworkRequest request(standin.baseUrl().resolved(QUrl(QStringLiteral("/api/auth/signin"))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=UTF-8"));
        // The caller owns the reply that post() returns; the unique_ptr frees it on each of the
        // early returns below.
        const std::unique_ptr<QNetworkReply> reply(network.post(request, json::toBytes(body)));
        if (!test::waitUntil([&] { return reply->isFinished(); })) {
            // ASSERT macros need a function returning void, so each step records its failure and
            // returns null. The caller's is_object() check then ends the test.
            ADD_FAILURE() << "no answer to the sign-in";
            return nullptr;
        }
        const auto answer = json::parse(reply->readAll().toStdString());
        // On success "data" is the token itself as a text, so anything else there means that no
        // token was given out.
        if (!answer || !answer->contains("result") || !(*answer)["result"]["data"].is_string()) {
            ADD_FAILURE() << "the sign-in answered no token";
            return nullptr;
        }
        const QByteArray token = QByteArray::fromStdString((*answer)["result"]["data"].get<std::string>());
        const QByteArrayList parts = token.split('.');
        // A compact JWS is three base64url parts joined by dots: header, payload and signature.
        // The payload is the part at index 1.
        if (parts.size() != 3) {
            ADD_FAILURE() << "the token is not a compact JWS";
            return nullptr;
        }
        // JWS parts use the URL alphabet without padding. With the standard alphabet Qt would skip
        // '-' and '_' as invalid characters and return damaged bytes without an error.
        const QByteArray payload =
            QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        const auto decoded = json::parse(payload.toStdString());
        return decoded ? *decoded : Json(nullptr);
    }

    // Declared before the network manager, so it is destroyed after it: the client side is gone
    // before the server stops.
    test::StandinFixture standin;
    QNetworkAccessManager network;
};

TEST_F(UserFromSession, ReadsTheVerifiedDemoUser)
{
    const Json payload = signInPayload(standin::verifiedDemoAccount());
    ASSERT_TRUE(payload.is_object());
    const auto user = json::readJson([&] { return UserModel::fromJson(payload); });
    ASSERT_TRUE(user.has_value()) << user.error().message.toStdString();

    // Ids are compared with the payload and not with fixed numbers, so the test does not depend on
    // which ids the demo records get.
    EXPECT_EQ(user->id, payload["uid"].get<qint64>());
    EXPECT_EQ(user->name, QString::fromStdString(standin::verifiedDemoAccount().name));
    EXPECT_TRUE(user->verified);
    EXPECT_TRUE(user->accountSetupCompleted);
    EXPECT_FALSE(user->oauthUid.has_value()); // the server sends false
    EXPECT_FALSE(user->writeDate.isEmpty());
    EXPECT_EQ(user->userContext,
              (UserContext{.lang = QStringLiteral("en_US"), .tz = QStringLiteral("Africa/Douala"), .uid = *user->id}));

    ASSERT_TRUE(user->partner.has_value());
    const Partner& partner = *user->partner;
    EXPECT_EQ(partner.id, payload["partner"]["id"].get<qint64>());
    EXPECT_EQ(partner.email, QString::fromStdString(standin::verifiedDemoAccount().email));
    EXPECT_EQ(partner.preferedName, QStringLiteral("Amara"));
    EXPECT_EQ(partner.researcherType, QStringLiteral("student"));
    EXPECT_EQ(partner.academicLevel, QStringLiteral("masters"));
    EXPECT_EQ(partner.countryCode, QStringLiteral("CM"));
    // The pair is taken from the payload as sent, and the reader must turn its first element into
    // the program's id and its second into the name.
    const Json& program = payload["partner"]["program_id"]; // [id, name]
    ASSERT_TRUE(program.is_array());
    ASSERT_TRUE(partner.program.has_value());
    EXPECT_EQ(partner.program->id, program[0].get<qint64>());
    EXPECT_EQ(partner.program->name, QString::fromStdString(program[1].get<std::string>()));
    // A pair of id and name has no slug to offer, so it stays empty.
    EXPECT_TRUE(partner.program->slug.isEmpty());
}

TEST_F(UserFromSession, ReadsTheServersFalseForAnUnsetProfile)
{
    const Json payload = signInPayload(standin::unverifiedDemoAccount());
    ASSERT_TRUE(payload.is_object());
    // The payload really carries false where the profile is unset: that must not fail the sign-in.
    EXPECT_EQ(payload["partner"]["researcher_type"], false);
    const auto user = json::readJson([&] { return UserModel::fromJson(payload); });
    ASSERT_TRUE(user.has_value()) << user.error().message.toStdString();
    EXPECT_FALSE(user->verified);
    EXPECT_FALSE(user->accountSetupCompleted);
    // This account's language differs from the en_US the reader falls back to, which shows that
    // the value comes from the payload's context.
    EXPECT_EQ(user->userContext.lang, QStringLiteral("fr_FR"));
    ASSERT_TRUE(user->partner.has_value());
    EXPECT_FALSE(user->partner->researcherType.has_value());
    EXPECT_FALSE(user->partner->program.has_value());
    EXPECT_FALSE(user->partner->preferedName.has_value());
    // The academic level is a plain text, so an unset one is empty where the optional members
    // above are absent.
    EXPECT_EQ(user->partner->academicLevel, QString());
}

TEST_F(UserFromSession, KeepsTheServersCurrencyOrderAndFormatsInTheLast)
{
    // Currencies of the stand-in's own, besides any its demo data has; the user's own one comes last.
    auto& records = standin.server().context().records;
    // Both currencies must exist before the sign-in, because the payload is read from the answer
    // to it and would not show records created later.
    records.create("res.currency", Json{{"name", "EUR"}, {"symbol", "€"}, {"position", "after"},
                                        {"decimal_places", 2}});
    records.create("res.currency", Json{{"name", "XAF"}, {"symbol", "FCFA"}, {"position", "after"},
                                        {"decimal_places", 0}});
    const Json payload = signInPayload(standin::verifiedDemoAccount());
    ASSERT_TRUE(payload.is_object());
    const auto user = json::readJson([&] { return UserModel::fromJson(payload); });
    ASSERT_TRUE(user.has_value()) << user.error().message.toStdString();

    // The user's own currency comes last, after currencies of higher ids: the order is the server's.
    const Json& sent = payload["currencies"];
    // With a single currency the check of the order below would mean nothing.
    ASSERT_GE(sent.size(), 2u);
    // Keys are texts, so they are compared as numbers; as text "10" would sort before "9". A last
    // key below the first proves the sent order is not ascending: with keys 5, 6, 1, say, a reader
    // that sorted by id would end on 6 and format in the wrong currency.
    EXPECT_LT(std::stoll(std::prev(sent.end()).key()), std::stoll(sent.begin().key()));
    ASSERT_EQ(user->currencies.size(), sent.size());
    std::size_t index = 0;
    // Walks the payload in its own order beside the user's list. The sizes were asserted equal
    // above, so the index stays in range.
    for (const auto& [key, currency] : sent.items()) {
        EXPECT_EQ(user->currencies[index].first, std::stoll(key));
        EXPECT_EQ(user->currencies[index].second.symbol, QString::fromStdString(currency["symbol"].get<std::string>()));
        ++index;
    }
    const Json& own = sent.back();
    const QString symbol = QString::fromStdString(own["symbol"].get<std::string>());
    EXPECT_EQ(user->currencySymbol(), symbol);
    const QString shown = user->formatAmount(1234.5);
    // The expected side is taken from the sent currency, so the check holds whichever currency the
    // account has. Either way one space parts symbol and amount.
    EXPECT_TRUE(own["position"] == "after" ? shown.endsWith(QLatin1Char(' ') + symbol)
                                           : shown.startsWith(symbol + QLatin1Char(' ')))
        << shown.toStdString();
    // Without the symbol, the user's formatting must equal that of the last currency in the list.
    EXPECT_EQ(user->formatAmount(1234.5, true), user->currencies.back().second.format(1234.5, true));
}

} // namespace
} // namespace velmora
