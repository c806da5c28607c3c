#include "auth_test_support.h"
#include "records/record_store.h"

#include <QBuffer>
#include <QImage>

namespace velmora::test {
namespace {

// Encodes a plain picture of the given size as PNG in memory and returns it as Base64 text, the
// form in which the update route takes an avatar.
std::string pngBase64(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
}

class Profile : public AuthTest {
protected:
    void SetUp() override
    {
        auto& records = standin.server().context().records;
        // The store hands out the id, so it is kept for the tests that name this program.
        programId = records.create("academic.program", {{"name", "Computer Science"}, {"slug", "computer-science"}});
        records.create("res.country", {{"name", "France"}, {"code", "FR"}, {"phone_code", 33}});
    }

    // Signs up a new person, who starts with an empty profile.
    std::string newcomer()
    {
        const Json reply = call("auth/signup", {{"name", " "},
                                                {"login", "zoe@velmora.test"},
                                                {"password", "zoe-password"},
                                                {"confirm_password", "zoe-password"},
                                                {"db", "velmora"}});
        return dataOf(reply).get<std::string>();
    }

    // The wizard's answers with the program and the level still open, so the setup of a student
    // stays incomplete until a test fills them in.
    static Json wizardFields()
    {
        return {{"name", "Zoé Durand"}, {"prefered_name", "Zoé"},   {"researcher_type", "student"},
                {"program_id", nullptr}, {"device_token", nullptr}, {"country_code", "FR"},
                {"academic_level", nullptr}};
    }

    std::int64_t programId = 0;
};

TEST_F(Profile, TheWizardCompletesTheSetupOnceEveryAnswerIsThere)
{
    const std::string token = newcomer();
    // The token in the answer already describes the updated person, so no new sign-in is needed to
    // see the change.
    const Json partial = payloadOf(dataOf(call("auth/profile-update", wizardFields(), token)).get<std::string>());
    EXPECT_EQ(partial["name"], "Zoé Durand");
    EXPECT_EQ(partial["partner"]["country_code"], "FR");
    EXPECT_EQ(partial["account_setup_completed"], false) << "a student also names a program and a level";

    Json rest = wizardFields();
    // The name is sent as null this time, to show that the one saved by the first step stays.
    rest["name"] = nullptr;
    rest["program_id"] = programId;
    rest["academic_level"] = "phd";
    const Json done = payloadOf(dataOf(call("auth/profile-update", rest, token)).get<std::string>());
    EXPECT_EQ(done["name"], "Zoé Durand") << "null leaves a field unchanged";
    // The update takes a bare id, but the payload gives the program as a pair of id and name.
    EXPECT_EQ(done["partner"]["program_id"], (Json{programId, "Computer Science"}));
    EXPECT_EQ(done["partner"]["academic_level"], "phd");
    EXPECT_EQ(done["account_setup_completed"], true);
}

TEST_F(Profile, UpdatesAreCheckedAndReachTheRecords)
{
    const std::string token = signInDemo();
    // Has the shape of a full settings update: fields that should stay as they are go out as null
    // and are not left out.
    const Json settings{{"name", nullptr},          {"prefered_name", "Ami"},   {"phone", "+33 6 12 34 56 78"},
                        {"avatar", pngBase64(400, 300)}, {"language_code", "fr_FR"}, {"timezone_code", nullptr},
                        {"device_token", nullptr}};
    const Json payload = payloadOf(dataOf(call("auth/profile-update", settings, token)).get<std::string>());
    EXPECT_EQ(payload["user_context"]["lang"], "fr_FR");
    EXPECT_EQ(payload["partner"]["prefered_name"], "Ami");

    const Json profile = dataOf(call("auth/profile", Json::object(), token));
    EXPECT_EQ(profile["prefered_name"], "Ami");
    EXPECT_EQ(profile["phone"], "+33 6 12 34 56 78");
    EXPECT_EQ(profile["login"], demo().email);
    ASSERT_TRUE(profile["avatar_1920"].is_string());
    // Decoding the stored picture shows that it is still readable and was not scaled: 400 by 300
    // goes in and comes out.
    const QImage stored = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(profile["avatar_1920"])));
    EXPECT_EQ(stored.size(), QSize(400, 300));

    // Looks into the record store itself, since a change visible only in the token or profile
    // would be missed by record searches.
    const auto partners = standin.server().context().records.all("res.partner");
    const auto found = std::find_if(partners.begin(), partners.end(),
                                    [&](const Json& partner) { return partner["email"] == demo().email; });
    // Must come before the dereference below, which is undefined for the end iterator.
    ASSERT_NE(found, partners.end());
    EXPECT_EQ((*found)["prefered_name"], "Ami") << "record searches see the change";
}

TEST_F(Profile, BadValuesAreRefusedAndChangeNothing)
{
    const std::string token = signInDemo();
    // Each row sends one bad value. The first two name fields that this route does not let a
    // person change; the others hold a value that is unknown, unreadable, blank or of the wrong
    // type.
    const std::vector<std::pair<Json, std::string>> cases = {
        {{{"partner_id", 1}}, "The field \"partner_id\" cannot be changed here."},
        {{{"verified", true}}, "The field \"verified\" cannot be changed here."},
        {{{"language_code", "de_DE"}}, "This language is not available."},
        {{{"timezone_code", "Mars/Olympus"}}, "This time zone is not known."},
        {{{"country_code", "ZZ"}}, "This country is not known."},
        {{{"program_id", 9999}}, "This academic program does not exist."},
        {{{"researcher_type", "wizard"}}, "This researcher type is not known."},
        {{{"avatar", "bm90IGFuIGltYWdl"}}, "The picture could not be read. Please choose a JPEG or PNG image."},
        {{{"name", "   "}}, "The field \"name\" cannot be empty."},
        {{{"name", 12}}, "The field \"name\" must be a text."},
    };
    for (const auto& [params, error] : cases) {
        SCOPED_TRACE(params.dump());
        EXPECT_EQ(errorOf(call("auth/profile-update", params, token)), error);
    }
    // After ten refusals, the blank name and the number among them, the account still has its
    // original name.
    EXPECT_EQ(dataOf(call("auth/profile", Json::object(), token))["name"], demo().name);
}

TEST_F(Profile, ChangingThePasswordChecksTheOldOneAndEndsOtherSessions)
{
    // Two sessions of the same person: one changes the password, the other must be ended by that.
    const std::string other = signInDemo();
    const std::string token = signInDemo();
    const Json wrong = call("auth/change-password", {{"old_password", "not-it-at-all"}, {"new_password", "next-pass-1"}},
                            token);
    EXPECT_NE(errorOf(wrong).find("Access Denied"), std::string::npos);
    // The old password is right here, so the refusal is about the new one. The same token is used
    // again below, so neither failed attempt ended its session.
    EXPECT_EQ(errorOf(call("auth/change-password", {{"old_password", demo().password}, {"new_password", "short"}},
                           token)),
              "The password must be at least 8 characters long.");

    const Json changed = call("auth/change-password", {{"old_password", demo().password}, {"new_password", "next-pass-1"}},
                              token);
    const std::string fresh = dataOf(changed).get<std::string>();
    // The change answers with a fresh token, which keeps the person signed in while the other
    // session ends.
    EXPECT_EQ(dataOf(call("auth/profile", Json::object(), fresh))["login"], demo().email);
    EXPECT_EQ(errorOf(call("auth/profile", Json::object(), other)), "Session Expired");
    EXPECT_FALSE(signIn(demo().email, "next-pass-1").empty());
}

} // namespace
} // namespace velmora::test
