/*
 * Runs TokenVerifier on tokens made during the test and expects either the signed payload back or
 * a FailureException. Two RSA pairs are generated once for the suite: the verifier of each test
 * holds the public half of one, and the other signs a token that must be refused. The later tests
 * leave the tokens alone and vary where the key comes from, first as PEM text and then through
 * AppConfig.
 */
#include "core/config/app_config.h"
#include "core/error/exceptions.h"
#include "core/services/research/utils/token_verifier.h"

#include "test_tokens.h"
#include "token_spellings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The fractional number and the nested map make the equality checks cover more than flat strings
// and integers.
const Json kPayload = {{"uid", 7}, {"name", "Ada"}, {"exp", 1893456000.5}, {"user_context", {{"lang", "en_US"}}}};

class TokenVerifierTest : public ::testing::Test {
protected:
    // Generating RSA keys is slow, so it happens once, before the first fixture object is
    // constructed.
    static void SetUpTestSuite()
    {
        serverKey = new test::TestKey(test::TestKey::rsa());
        otherKey = new test::TestKey(test::TestKey::rsa());
    }
    static void TearDownTestSuite()
    {
        delete serverKey;
        delete otherKey;
    }

    static test::TestKey* serverKey;
    static test::TestKey* otherKey;
    // Rebuilt for each test. The initializer dereferences serverKey, so SetUpTestSuite must
    // already have run.
    TokenVerifier verifier = TokenVerifier::fromPem(serverKey->publicPem());
};

test::TestKey* TokenVerifierTest::serverKey = nullptr;
test::TestKey* TokenVerifierTest::otherKey = nullptr;

TEST_F(TokenVerifierTest, GivesThePayloadOfATokenSignedWithTheServerKey)
{
    const Json payload = verifier.verify(Secret(serverKey->signRs256(kPayload)));
    EXPECT_EQ(payload, kPayload);
    // Member order survives: the session is stored as the server wrote it.
    EXPECT_EQ(payload.begin().key(), "uid");
}

TEST_F(TokenVerifierTest, RefusesForgedAndMalformedTokens)
{
    const QString genuine = serverKey->signRs256(kPayload);
    // The signature is valid here, so only the check on the payload's type can refuse this token.
    const QString genuineButArray = serverKey->signRs256(Json::array({1, 2}));
    struct Case {
        const char* name;
        QString token;
    };
    // Several cases are spliced from the genuine token: section 2 is its signature, sections 0 to
    // 1 are header.payload. An unsigned token ends in a dot, so appending a signature gives three
    // full parts. The "==" is the correct padding for a 256-byte signature (342 characters, 344
    // when padded), so that case differs from the genuine token in spelling alone.
    const Case cases[] = {
        {"signed with another key", otherKey->signRs256(kPayload)},
        {"alg none without signature", test::unsignedToken(kPayload)},
        {"alg none with the genuine signature",
         test::unsignedToken(kPayload) + genuine.section(QLatin1Char('.'), 2)},
        {"HS256 keyed with the public key", test::signHs256(kPayload, serverKey->publicPem())},
        {"RS256 signature under another alg name",
         serverKey->signRs256(kPayload, {{"alg", "RS512"}})},
        {"no alg", serverKey->signRs256(kPayload, {{"typ", "JWT"}})},
        {"alg of another type", serverKey->signRs256(kPayload, {{"alg", Json::array({"RS256"})}})},
        {"payload changed after signing", test::withPayload(genuine, Json{{"uid", 1}, {"name", "Admin"}})},
        {"padded base64", genuine.section(QLatin1Char('.'), 0, 1) + QStringLiteral(".") +
                              genuine.section(QLatin1Char('.'), 2) + QStringLiteral("==")},
        {"standard base64 characters", QString(genuine).replace(genuine.indexOf(QLatin1Char('.')) - 1, 1, QStringLiteral("+"))},
        {"two parts", genuine.section(QLatin1Char('.'), 0, 1)},
        {"four parts", genuine + QStringLiteral(".abc")},
        {"empty", QString()},
        {"not ASCII", genuine + QStringLiteral("é")},
        {"header not JSON", QStringLiteral("bm90IGpzb24.") + genuine.section(QLatin1Char('.'), 1)},
        {"payload not a map", genuineButArray},
    };
    for (const Case& c : cases) {
        // A plain EXPECT_THROW would not see the contents: each refusal must carry the same kind
        // and the same text, whichever check failed.
        try {
            verifier.verify(Secret(c.token));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const FailureException& error) {
            EXPECT_EQ(error.failure().kind, FailureKind::UnreadableReply) << c.name;
            EXPECT_STREQ(error.what(), "Invalid Token") << c.name;
        }
    }
}

// A genuine token has one spelling: padding, unused bits set in a last character or a character outside the
// alphabet make it invalid, though a lenient decoder reads the same bytes from some of them.
TEST_F(TokenVerifierTest, RefusesEveryOtherSpellingOfAGenuineToken)
{
    // Payload lengths that leave one, two and no characters' worth of unused bits.
    for (const char* name : {"A", "Ad", "Ada"}) {
        // The name sets the length: "A" gives 20 bytes of JSON, 27 characters with 2 unused bits;
        // "Ad" gives 21 bytes, 28 characters with none; "Ada" gives 22 bytes, 30 characters with
        // 4.
        const Json payload{{"uid", 7}, {"name", name}};
        const QString genuine = serverKey->signRs256(payload);
        ASSERT_EQ(verifier.verify(Secret(genuine)), payload);
        const auto spellings = test::otherSpellingsOf(genuine.toStdString());
        // Without a lower bound, an empty list would let the loop below pass without checking
        // anything.
        ASSERT_GE(spellings.size(), 6u);
        for (const auto& [what, token] : spellings) {
            EXPECT_THROW(verifier.verify(Secret(QString::fromStdString(token))), FailureException) << what << ": " << token;
        }
    }
}

TEST_F(TokenVerifierTest, RefusesAKeyThatIsNotAnRsaPublicKey)
{
    EXPECT_THROW(TokenVerifier::fromPem("not a key"), FailureException);
    // This PEM is well formed, so reading it is not enough: the kind of key has to be checked too.
    EXPECT_THROW(TokenVerifier::fromPem(test::TestKey::ec().publicPem()), FailureException);
}

TEST_F(TokenVerifierTest, ReadsTheKeyFromTheConfigurationAsTextOrAsAFileBesideTheAsset)
{
    QTemporaryDir assetDir;
    // QFile does not create missing directories, so this comes before open().
    QDir(assetDir.path()).mkpath(QStringLiteral("keys"));
    QFile file(assetDir.filePath(QStringLiteral("keys/server.pem")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(serverKey->publicPem());
    file.close();

    const QString pem = QString::fromLatin1(serverKey->publicPem());
    const QString token = serverKey->signRs256(kPayload);
    // Four ways to give one key: PEM with real line breaks, PEM on one line with a literal
    // backslash and n for each break, a path relative to the directory passed to load(), and an
    // absolute path.
    for (const QString& setting : {pem, QString(pem).replace(QLatin1Char('\n'), QStringLiteral("\\n")),
                                   QStringLiteral("keys/server.pem"), file.fileName()}) {
        AppConfig config;
        config.load({{QStringLiteral("TOKEN_VERIFICATION_KEY"), setting}}, assetDir.path());
        EXPECT_EQ(TokenVerifier::fromConfig(config).verify(Secret(token)), kPayload) << setting.toStdString();
    }
}

TEST_F(TokenVerifierTest, AMissingOrUnreadableKeySettingIsAClearError)
{
    QTemporaryDir assetDir;
    AppConfig config;
    config.load({}, assetDir.path());
    try {
        TokenVerifier::fromConfig(config);
        ADD_FAILURE() << "a missing key was accepted";
    } catch (const FailureException& error) {
        EXPECT_STREQ(error.what(), "The setting TOKEN_VERIFICATION_KEY is missing: tokens cannot be verified.");
    }
    // The same config is loaded again, now with a setting that is present but names a file never
    // written to the directory.
    config.load({{QStringLiteral("TOKEN_VERIFICATION_KEY"), QStringLiteral("absent.pem")}}, assetDir.path());
    EXPECT_THROW(TokenVerifier::fromConfig(config), FailureException);
}

} // namespace
} // namespace velmora
