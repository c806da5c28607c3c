/*
 * Feeds JSON literals, and one whole sample payload, to the user, partner and study-field readers
 * and checks what they keep, what they replace with a default and what makes them fail. readUser
 * and readPartner run a reader under json::readJson, so a test gets a Result and can tell a
 * refused payload from one read with gaps. Many cases turn on the server's false for an empty
 * field, which a reader may take as absent, as an empty text or as an error. LogLines serves the
 * case where a bad value shows in the log while the read itself succeeds.
 */
#include "shared_samples.h"

#include "core/common/models/partner_model.h"
#include "core/common/models/scholarship_study_field_model.h"
#include "core/common/models/user_model.h"
#include "core/utils/json_reading.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace velmora {
namespace {

Json parsed(const char* text)
{
    // Json::parse throws on malformed text, and this runs before readUser is entered, so a typo in
    // a literal fails the test instead of passing for a payload the reader refused.
    return Json::parse(text);
}

Result<User> readUser(const Json& payload)
{
    return json::readJson([&] { return UserModel::fromJson(payload); });
}

// Collects the log lines written while it lives.
class LogLines {
public:
    LogLines()
    {
        // Emptied before the handler goes in, so lines left by an earlier instance are not
        // counted. Two instances alive at once would share the one list, and creating the second
        // would wipe what the first had collected.
        collected().clear();
        previous_ = qInstallMessageHandler(&LogLines::collect);
    }
    // Puts back the handler found at construction; otherwise the log lines of later tests would go
    // on landing in the list.
    ~LogLines() { qInstallMessageHandler(previous_); }
    QStringList lines() const { return collected(); }

private:
    // qInstallMessageHandler takes a plain function pointer with no context argument, so the
    // handler cannot reach a member; the list has to be static.
    static QStringList& collected()
    {
        static QStringList lines;
        return lines;
    }
    // Lines are not passed on to the previous handler, so they do not show in the test output
    // while an instance lives.
    static void collect(QtMsgType, const QMessageLogContext&, const QString& line) { collected().append(line); }

    QtMessageHandler previous_ = nullptr;
};

// Every member a session token carries; those the user does not keep are read past.
TEST(UserReading, ReadsAWholeSessionPayload)
{
    const auto user = readUser(test::samples::sessionPayload());
    // ASSERT rather than EXPECT, because the lines below dereference the result.
    ASSERT_TRUE(user.has_value()) << user.error().message.toStdString();
    EXPECT_EQ(user->id, 7);
    EXPECT_EQ(user->name, QStringLiteral("Amara Ndiaye"));
    EXPECT_TRUE(user->verified);
    EXPECT_TRUE(user->accountSetupCompleted);
    EXPECT_FALSE(user->oauthUid.has_value());
    EXPECT_EQ(user->writeDate, QStringLiteral("2025-03-12 08:31:07"));
    EXPECT_EQ(user->userContext,
              (UserContext{.lang = QStringLiteral("en_US"), .tz = QStringLiteral("Africa/Douala"), .uid = 7}));
    ASSERT_TRUE(user->partner.has_value());
    EXPECT_EQ(user->partner->id, 15);
    EXPECT_EQ(user->partner->email, QStringLiteral("amara@example.org"));
    EXPECT_EQ(user->partner->preferedName, QStringLiteral("Amara"));
    EXPECT_EQ(user->partner->researcherType, QStringLiteral("student"));
    EXPECT_EQ(user->partner->program,
              (AcademicProgram{.id = 12, .name = QStringLiteral("Medicine"), .slug = QString()}));
    EXPECT_EQ(user->partner->academicLevel, QStringLiteral("master"));
    EXPECT_FALSE(user->partner->scholarshipSubscribed);
    EXPECT_EQ(user->partner->countryCode, QStringLiteral("CM"));
    ASSERT_EQ(user->currencies.size(), 2u);
    // The symbol stands before the amount with a space between, the thousands are grouped and two
    // decimals are shown.
    EXPECT_EQ(user->formatAmount(1234.5), QStringLiteral("$ 1,234.50"));
}

TEST(UserReading, FallsBackToTheUidForTheIdAndTheContext)
{
    // A null id gives way to "uid", and a false name becomes an empty text. With no "user_context"
    // the context is built from defaults: lang en_US, no time zone, and the payload's uid.
    const auto user = readUser(parsed(R"({"id": null, "uid": 7, "name": false})"));
    ASSERT_TRUE(user.has_value()) << user.error().message.toStdString();
    EXPECT_EQ(user->id, 7);
    EXPECT_EQ(user->name, QString());
    EXPECT_FALSE(user->verified);
    EXPECT_FALSE(user->partner.has_value());
    EXPECT_EQ(user->userContext, (UserContext{.lang = QStringLiteral("en_US"), .tz = std::nullopt, .uid = 7}));
    EXPECT_TRUE(user->currencies.empty());
    EXPECT_FALSE(user->oauthUid.has_value());
    EXPECT_FALSE(user->accountSetupCompleted);
    EXPECT_EQ(user->writeDate, QString());

    // When both are present the user's id is 3, while the default context still takes its uid from
    // "uid", 9.
    const auto both = readUser(parsed(R"({"id": 3, "uid": 9})"));
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->id, 3);
    EXPECT_EQ(both->userContext.uid, 9);

    // A context map is taken as it stands: it names no uid, so the context's uid is 0 and not the
    // payload's 9.
    const auto withContext =
        readUser(parsed(R"({"uid": 9, "user_context": {"lang": "fr_FR", "tz": "Africa/Douala"}})"));
    ASSERT_TRUE(withContext.has_value());
    EXPECT_EQ(withContext->userContext,
              (UserContext{.lang = QStringLiteral("fr_FR"), .tz = QStringLiteral("Africa/Douala"), .uid = 0}));

    // Neither id nor uid is an acceptable payload: the read succeeds and the id is simply absent.
    EXPECT_FALSE(readUser(parsed("{}"))->id.has_value());
}

TEST(UserReading, FailsOnlyOnAMistypedIdOrUid)
{
    // Null means "look at uid next", but false and a number written as text are errors, for either
    // member. A payload that is a list fails too.
    for (const char* payload : {R"({"id": false})", R"({"id": "7"})", R"({"id": null, "uid": "7"})",
                                R"({"uid": false})", R"([1, 2])"}) {
        EXPECT_FALSE(readUser(parsed(payload)).has_value()) << payload;
    }
    // With a context map, the payload's "uid" is not read for the context.
    EXPECT_TRUE(readUser(parsed(R"({"id": 7, "uid": false, "user_context": {"uid": 7}})")).has_value());
}

TEST(UserReading, KeepsTheServersCurrencyOrderAndFormatsWithTheLast)
{
    // Key 2 is sent before key 1 and must stay first. Amounts use the last entry, whose second
    // "digits" element is 0, so 1234.6 is rounded to 1,235; passing true leaves the symbol out.
    const auto user = readUser(parsed(R"({"id": 7, "currencies": {
        "2": {"symbol": "€", "position": "after", "digits": [69, 2]},
        "1": {"symbol": "FCFA", "position": "after", "digits": [69, 0]}}})"));
    ASSERT_TRUE(user.has_value());
    ASSERT_EQ(user->currencies.size(), 2u);
    EXPECT_EQ(user->currencies[0].first, 2);
    EXPECT_EQ(user->currencies[1].first, 1);
    EXPECT_EQ(user->formatAmount(1234.6), QStringLiteral("1,235 FCFA"));
    EXPECT_EQ(user->formatAmount(1234.6, true), QStringLiteral("1,235"));
    EXPECT_EQ(user->currencySymbol(), QStringLiteral("FCFA"));
}

TEST(UserReading, CurrencyKeysThatAreNoNumberAreStoredUnderZero)
{
    // "x" is not a number, so its currency is kept under id 0 instead of being dropped.
    const auto mixed = readUser(parsed(R"({"id": 7, "currencies": {"1": {"symbol": "$"}, "x": {"symbol": "€"}}})"));
    ASSERT_TRUE(mixed.has_value());
    ASSERT_EQ(mixed->currencies.size(), 2u);
    EXPECT_EQ(mixed->currencies[0].first, 1);
    EXPECT_EQ(mixed->currencies[1].first, 0);

    // A key met again keeps its place and takes the later value.
    const auto repeated = readUser(parsed(R"({"id": 7, "currencies": {"x": {"symbol": "$"}, "y": {"symbol": "€"},
                                                                      "5": {"symbol": "£"}}})"));
    // "x" and "y" both map to 0: "x" takes the first place with $, "y" overwrites it with €, and
    // "5" is appended. That leaves two entries, and the last one, £, is the user's symbol.
    ASSERT_TRUE(repeated.has_value());
    ASSERT_EQ(repeated->currencies.size(), 2u);
    EXPECT_EQ(repeated->currencies[0].first, 0);
    EXPECT_EQ(repeated->currencies[0].second.symbol, QStringLiteral("€"));
    EXPECT_EQ(repeated->currencySymbol(), QStringLiteral("£"));
}

TEST(UserReading, ABadCurrencyLeavesTheUserWithoutCurrenciesAndOneLogLine)
{
    // Must be created before the read, as it sees just the lines written during its lifetime.
    const LogLines log;
    const auto user = readUser(parsed(R"({"id": 7, "name": "Amara", "currencies": {"1": {"symbol": "$"},
                                                                                    "2": "EUR"}})"));
    ASSERT_TRUE(user.has_value());
    // Key 2 holds a text where a map is needed. The good entry under key 1 is given up with it,
    // while the rest of the user is still read.
    EXPECT_TRUE(user->currencies.empty());
    EXPECT_EQ(user->name, QStringLiteral("Amara"));
    // Filtered because the handler collects log lines from anywhere in the process, not just the
    // currency reader's.
    const QStringList lines = log.lines().filter(QStringLiteral("Error parsing currencies"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("❌ Error parsing currencies: "))) << lines[0].toStdString();
}

TEST(UserReading, WithoutAnyCurrencyAmountsHaveTwoDecimalsAndNoSymbol)
{
    // A false "currencies" reads as an empty list, and formatting then falls back to two decimals
    // without a symbol, whether or not the symbol was asked for.
    const auto user = readUser(parsed(R"({"id": 7, "currencies": false})"));
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->formatAmount(1234.5), QStringLiteral("1,234.50"));
    EXPECT_EQ(user->formatAmount(-2, true), QStringLiteral("-2.00"));
    EXPECT_EQ(user->currencySymbol(), QString());
}

Result<Partner> readPartner(const char* text)
{
    // Here the text is parsed inside the callable given to readJson, unlike in readUser. Literals
    // of cases that expect a failure must therefore be valid JSON, so that the failure comes from
    // the reader.
    return json::readJson([&] { return PartnerModel::fromJson(Json::parse(text)); });
}

TEST(PartnerReading, ReadsFalseAsAbsent)
{
    const auto partner = readPartner(R"({"id": false, "email": false, "prefered_name": false,
        "researcher_type": false, "program_id": false, "academic_level": false, "scholarship_subscribed": 1,
        "country_code": false, "gpa": "3.2", "country_id": [39, "Cameroon"]})");
    ASSERT_TRUE(partner.has_value()) << partner.error().message.toStdString();
    // A partner's false id becomes 0, where the same value makes a user fail.
    EXPECT_EQ(partner->id, 0);
    EXPECT_FALSE(partner->email.has_value());
    EXPECT_FALSE(partner->preferedName.has_value());
    EXPECT_FALSE(partner->researcherType.has_value());
    EXPECT_FALSE(partner->program.has_value());
    // The academic level is a plain text and ends up empty; its neighbours are optional and end up
    // absent.
    EXPECT_EQ(partner->academicLevel, QString());
    // The payload holds the number 1, which does not count as true.
    EXPECT_FALSE(partner->scholarshipSubscribed);
    EXPECT_FALSE(partner->countryCode.has_value());
}

TEST(PartnerReading, AResearcherTypeThatIsNoTextIsAbsent)
{
    for (const char* partner : {R"({"id": 15})", R"({"id": 15, "researcher_type": null})",
                                R"({"id": 15, "researcher_type": 2})", R"({"id": 15, "researcher_type": []})"}) {
        const auto read = readPartner(partner);
        ASSERT_TRUE(read.has_value()) << partner;
        EXPECT_FALSE(read->researcherType.has_value()) << partner;
    }
    // A text is the one kind of value kept; the number and the list above are dropped without
    // failing the partner.
    EXPECT_EQ(readPartner(R"({"researcher_type": "student"})")->researcherType, QStringLiteral("student"));
}

TEST(PartnerReading, TakesTheProgramFromAnIdAndANameOnly)
{
    const auto withProgram = readPartner(R"({"id": 15, "program_id": [12, "Medicine"]})");
    ASSERT_TRUE(withProgram.has_value());
    EXPECT_EQ(withProgram->program,
              (AcademicProgram{.id = 12, .name = QStringLiteral("Medicine"), .slug = QString()}));
    // A list that is too short, or a bare id, means no program. A pair whose id or name has the
    // wrong type is an error instead, as the two lines after these show.
    EXPECT_FALSE(readPartner(R"({"program_id": [12]})")->program.has_value());
    EXPECT_FALSE(readPartner(R"({"program_id": 12})")->program.has_value());
    EXPECT_FALSE(readPartner(R"({"program_id": [12, false]})").has_value());
    EXPECT_FALSE(readPartner(R"({"program_id": ["12", "Medicine"]})").has_value());
}

TEST(UserReading, APartnerThatFailsFailsTheUser)
{
    // A broken program pair fails the partner, and that failure reaches the user, unlike a bad
    // currency, which costs just the currencies. A partner of false is no partner at all.
    const auto user = readUser(parsed(R"({"id": 7, "partner": {"program_id": [12, false]}})"));
    EXPECT_FALSE(user.has_value());
    const auto noPartner = readUser(parsed(R"({"id": 7, "partner": false})"));
    ASSERT_TRUE(noPartner.has_value());
    EXPECT_FALSE(noPartner->partner.has_value());
}

TEST(StudyFieldReading, NeedsAnIdAndAName)
{
    const auto field = json::readJson([] { return ScholarshipStudyFieldModel::fromJson(Json::parse(
                                                 R"({"id": 2, "name": "Public health"})")); });
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(field->name, QStringLiteral("Public health"));
    // The name is required, so the server's false is an error here and not an empty text.
    EXPECT_FALSE(json::readJson([] {
                     return ScholarshipStudyFieldModel::fromJson(Json::parse(R"({"id": 2, "name": false})"));
                 }).has_value());
}

} // namespace
} // namespace velmora
