#include "core/services/research/api/auth_client.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "failures.h"
#include "settings_testbed.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>

namespace velmora {
namespace {

using test::await;
using test::envelope;
using test::failureOf;

// A small PNG, as the edit-profile page would send it.
QByteArray pngPicture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QByteArray bytes;
    // The buffer writes straight into bytes and must be open before the image is saved, since save
    // needs a writable device.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Takes the params out of a recorded request body. A body without that member makes at() throw, so
// a request of the wrong shape fails the test instead of reading as null.
Json paramsOf(const test::ReceivedRequest& request)
{
    return Json::parse(request.body.toStdString()).at("params");
}

// Signs in before each test, because the profile request carries the stored token and an update
// replaces it.
class SettingsRemoteTest : public ::testing::Test {
protected:
    void SetUp() override { bed.signIn(); }

    // Asks the data source again on each call, so a test can compare the profile before and after
    // an update.
    UserProfile profile() { return await(bed.remote->getUserProfile()); }

    test::SettingsTestbed bed;
};

TEST_F(SettingsRemoteTest, TheDemoPersonsProfile)
{
    const UserProfile read = profile();

    EXPECT_GT(read.id, 0);
    EXPECT_EQ(read.name, "Amara Ndiaye");
    EXPECT_EQ(read.preferredName, "Amara");
    EXPECT_EQ(read.login, QString::fromStdString(standin::verifiedDemoAccount().email));
    EXPECT_EQ(read.phone, "+237 6 71 23 45 67");
    EXPECT_FALSE(read.avatar) << "the stand-in writes null for an account without a picture";
}

TEST_F(SettingsRemoteTest, AnEmptiedFieldArrivesAsFalseAndReadsAsEmptyText)
{
    // An empty text counts as a value here. A field left out would be sent as null instead, and
    // the server would keep the old phone number.
    await(bed.remote->updateUserProfile({.phone = QString()}));

    const UserProfile read = profile();
    EXPECT_EQ(read.phone, QString());
    // The name was left out of the update, so it must survive.
    EXPECT_EQ(read.name, "Amara Ndiaye");
}

TEST_F(SettingsRemoteTest, APictureSentWithAnUpdateIsReadBack)
{
    const QByteArray picture = pngPicture();
    await(bed.remote->updateUserProfile({.avatar = QString::fromLatin1(picture.toBase64())}));

    const UserProfile read = profile();
    // Stops the test before the empty optional would be dereferenced on the next line.
    ASSERT_TRUE(read.avatar);
    const QImage stored = QImage::fromData(*read.avatar);
    EXPECT_FALSE(stored.isNull()) << "the server keeps a picture it can decode";
    // Calling copyWith without arguments drops the picture but carries the other fields over, as
    // the name shows.
    EXPECT_EQ(read.copyWith().avatar, std::nullopt);
    EXPECT_EQ(read.copyWith().name, read.name);
}

TEST_F(SettingsRemoteTest, ARemovalSendsFalseAndLeavesNoPictureWhileNullKeepsIt)
{
    await(bed.remote->updateUserProfile({.avatar = QString::fromLatin1(pngPicture().toBase64())}));
    // This update sets only the name, so its picture goes out as null and the one stored just
    // before must stay.
    await(bed.remote->updateUserProfile({.name = QStringLiteral("Amara N.")}));
    ASSERT_TRUE(profile().avatar) << "a null picture leaves it as it is";

    // When both are given, removeAvatar wins over the avatar text. If the text were sent, the
    // server would get a picture it cannot read rather than a removal.
    await(bed.remote->updateUserProfile({.avatar = QStringLiteral("ignored"), .removeAvatar = true}));

    const UserProfile read = profile();
    EXPECT_FALSE(read.avatar);
    EXPECT_EQ(read.name, "Amara N.");
}

TEST_F(SettingsRemoteTest, ARemovalIsFalseOnTheWire)
{
    const auto received = bed.recordRoute(QStringLiteral("auth/profile-update"), envelope(42));
    // The answer 42 is no session token, so the update fails and failureOf absorbs that. The
    // request has been recorded by then.
    failureOf(bed.remote->updateUserProfile({.removeAvatar = true}));
    ASSERT_EQ(received->size(), 1u);
    // It has to be false and not null, because null tells the server to keep the picture.
    EXPECT_EQ(paramsOf(received->at(0)).at("avatar"), Json(false));
}

// How the profile answer's members are read, through a route that answers what the case holds.
struct ProfileCase {
    const char* what;
    Json answer;
    // False for an answer that must end in an UnreadableReply failure; hasAvatar is not looked at
    // in that case.
    bool reads;
    bool hasAvatar = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProfileCase. A failing row then prints its description and JSON instead of raw bytes.
void PrintTo(const ProfileCase& row, std::ostream* out)
{
    *out << row.what << ": " << row.answer.dump();
}

// Joins the signed-in fixture with GoogleTest's parameter interface, so each row runs as a test of
// its own with a fresh testbed.
class ProfileReading : public SettingsRemoteTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileReading, ReadsOrFails)
{
    const ProfileCase& row = GetParam();
    bed.recordRoute(QStringLiteral("auth/profile"), envelope(row.answer));

    // A row that must fail is finished here, as there is no profile for the checks below.
    if (!row.reads) {
        const Failure failure = failureOf(bed.remote->getUserProfile());
        EXPECT_EQ(failure.kind, FailureKind::UnreadableReply) << describe(failure).toStdString();
        return;
    }
    const UserProfile read = profile();
    // The readable rows all derive from kPlain without touching its id, so 7 holds for each of
    // them.
    EXPECT_EQ(read.id, 7);
    EXPECT_EQ(bool(read.avatar), row.hasAvatar);
}

// The base answer, with false for texts that are not set and null for the picture. The helpers
// below change a copy, so each row differs from it in one member at most.
const Json kPlain = {{"id", 7}, {"name", "Léa"}, {"prefered_name", false}, {"login", "lea@example.org"},
                     {"phone", false}, {"avatar_1920", nullptr}};

Json with(const char* key, Json value)
{
    Json answer = kPlain;
    answer[key] = std::move(value);
    return answer;
}

Json without(const char* key)
{
    Json answer = kPlain;
    answer.erase(key);
    return answer;
}

// A null, false or missing picture reads as no picture, but a value of the wrong kind fails the
// whole profile. The id is strict as well: the number 7 reads, while the text "7" does not.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProfileReading,
    ::testing::Values(ProfileCase{"false texts and a null picture", kPlain, true},
                      ProfileCase{"a false picture is no picture", with("avatar_1920", false), true},
                      ProfileCase{"a missing picture", without("avatar_1920"), true},
                      ProfileCase{"a Base64 picture", with("avatar_1920", "iVBORw0KGgo="), true, true},
                      ProfileCase{"a picture that is not Base64", with("avatar_1920", "not base64!"), false},
                      ProfileCase{"a picture that is a number", with("avatar_1920", 12), false},
                      ProfileCase{"a missing id", without("id"), false},
                      ProfileCase{"an id in text", with("id", "7"), false},
                      ProfileCase{"a list instead of the profile", Json::array({kPlain}), false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. For example, "a missing id" becomes "a_missing_id". The cast matters because
        // isalnum is undefined for negative char values.
        std::string name = info.param.what;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST_F(SettingsRemoteTest, FalseTextsReadAsEmpty)
{
    bed.recordRoute(QStringLiteral("auth/profile"), envelope(kPlain));
    const UserProfile read = profile();
    EXPECT_EQ(read.name, "Léa");
    EXPECT_EQ(read.preferredName, QString());
    EXPECT_EQ(read.phone, QString());
    EXPECT_EQ(read.login, "lea@example.org");
}

TEST_F(SettingsRemoteTest, TheProfileIsAskedWithEmptyParams)
{
    const auto received = bed.recordRoute(QStringLiteral("auth/profile"), envelope(kPlain));
    profile();
    ASSERT_EQ(received->size(), 1u);
    // The params must be an empty object, which is not equal to null or to a missing member.
    EXPECT_EQ(paramsOf(received->at(0)), Json::object());
    EXPECT_EQ(received->at(0).header("authorization"), "Bearer " + bed.storedToken().toUtf8());
}

// Every update sends the seven keys in one order, null for each field its sender leaves out.
TEST_F(SettingsRemoteTest, AnUpdateSendsTheSevenKeysInOrder)
{
    const auto received = bed.recordRoute(QStringLiteral("auth/profile-update"), envelope(42));
    // Both calls fail on the answer 42; only the two recorded requests matter.
    failureOf(bed.remote->updateUserProfile({.languageCode = QStringLiteral("fr_FR")}));
    failureOf(bed.remote->updateUserProfile({.name = QStringLiteral(" Léa "),
                                             .preferredName = QStringLiteral("Léa"),
                                             .phone = QStringLiteral("+33 6 12 34 56 78"),
                                             .avatar = QStringLiteral("iVBORw0KGgo="),
                                             .deviceToken = QStringLiteral("device-1")}));

    ASSERT_EQ(received->size(), 2u);
    // Comparing the dumped text checks the order of the keys too. The second request also shows
    // that the blanks around " Léa " are sent untrimmed.
    EXPECT_EQ(paramsOf(received->at(0)).dump(),
              R"({"name":null,"prefered_name":null,"phone":null,"avatar":null,"language_code":"fr_FR",)"
              R"("timezone_code":null,"device_token":null})");
    EXPECT_EQ(paramsOf(received->at(1)).dump(),
              R"({"name":" Léa ","prefered_name":"Léa","phone":"+33 6 12 34 56 78","avatar":"iVBORw0KGgo=",)"
              R"("language_code":null,"timezone_code":null,"device_token":"device-1"})");
}

// A language change is a null for every other field: the server keeps them.
TEST_F(SettingsRemoteTest, ALanguageChangeKeepsNamePhoneAndPicture)
{
    const QByteArray picture = pngPicture();
    await(bed.remote->updateUserProfile({.avatar = QString::fromLatin1(picture.toBase64())}));
    const UserProfile before = profile();

    const User user = await(bed.remote->updateUserProfile({.languageCode = QStringLiteral("fr_FR")}));

    // The user returned by the update already carries the new language, with no second profile
    // request.
    EXPECT_EQ(user.userContext.lang, "fr_FR");
    const UserProfile after = profile();
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.preferredName, before.preferredName);
    EXPECT_EQ(after.phone, before.phone);
    EXPECT_EQ(after.avatar, before.avatar);
    // Two missing pictures would also compare equal above, so this makes sure there was one to
    // keep.
    ASSERT_TRUE(after.avatar);
}

TEST_F(SettingsRemoteTest, AnUpdateStoresTheNewSession)
{
    const QString before = bed.storedToken();
    const User user = await(bed.remote->updateUserProfile({.preferredName = QStringLiteral("Mara")}));

    EXPECT_NE(bed.storedToken(), before);
    // The new name must be in the token that was stored, and below in the user that was returned.
    EXPECT_EQ(bed.service->authClient().decodeToken(Secret(bed.storedToken())).at("partner").at("prefered_name"), "Mara");
    EXPECT_EQ(user.partner->preferedName, "Mara");
}

TEST_F(SettingsRemoteTest, TheServersRefusalIsItsOwnWords)
{
    const Failure failure = failureOf(bed.remote->updateUserProfile({.languageCode = QStringLiteral("de_DE")}));
    EXPECT_EQ(failure.kind, FailureKind::ServerRefusal);
    EXPECT_EQ(failure.message, "This language is not available.");
}

// An answer whose data is not the session token stores nothing.
TEST_F(SettingsRemoteTest, AnAnswerThatIsNotATokenFailsAndStoresNothing)
{
    const QString before = bed.storedToken();
    // The raw store entry is kept beside the token, so a change to anything else saved with the
    // session shows up too.
    const QString session = bed.store->values.value(QStringLiteral("session"));
    for (const QString& route : {QStringLiteral("auth/profile-update"), QStringLiteral("auth/change-password")}) {
        // Two routes with four answers each make eight failing calls: a number, an object, a null
        // and a text that is no token.
        for (const Json& data : {Json(42), Json::object(), Json(nullptr), Json("not.a.token")}) {
            bed.recordRoute(route, envelope(data));
            // The route's ending picks the call that uses it: "auth/profile-update" takes the
            // update, "auth/change-password" the password change.
            const Failure failure = route.endsWith(QStringLiteral("update"))
                ? failureOf(bed.remote->updateUserProfile({.languageCode = QStringLiteral("en_US")}))
                : failureOf(bed.remote->changePassword({.oldPassword = Secret(QStringLiteral("a")),
                                                        .newPassword = Secret(QStringLiteral("b"))}));
            EXPECT_EQ(failure.kind, FailureKind::UnreadableReply) << route.toStdString() << " " << data.dump();
        }
    }
    EXPECT_EQ(bed.storedToken(), before);
    EXPECT_EQ(bed.store->values.value(QStringLiteral("session")), session);
}

TEST_F(SettingsRemoteTest, TheErrorLineNamesTheOperationAndNoPassword)
{
    failureOf(bed.remote->changePassword({.oldPassword = Secret(QStringLiteral("wrong-old-password")),
                                          .newPassword = Secret(QStringLiteral("brand-new-password"))}));

    EXPECT_TRUE(bed.log.contains(QStringLiteral("❌ [Settings] Error in changePassword: ")));
    EXPECT_FALSE(bed.log.contains(QStringLiteral("wrong-old-password")));
    EXPECT_FALSE(bed.log.contains(QStringLiteral("brand-new-password")));
}

} // namespace
} // namespace velmora
