/*
 * Follows an error from the throw to the sentence on screen. A thrown exception is turned into a
 * Failure by failureFrom, and failureText turns that Failure into words from the English or French
 * tables. The message inside a Failure is for the log, except for a server's refusal, whose
 * message is shown after being cut to a longest length. The last test covers Result, which carries
 * either a value or such a Failure.
 */
#include "core/error/exceptions.h"
#include "core/error/failure.h"
#include "core/error/failure_text.h"
#include "core/platform/secure_store.h"
#include "core/utils/json_reading.h"
#include "l10n/app_localizations.h"

#include "thrown_errors.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmora {
namespace {

Failure failureOfThrow(const std::function<void()>& thrower)
{
    try {
        thrower();
    } catch (...) {
        // std::current_exception holds the error only while a handler is running, so the
        // conversion has to be made inside this catch block.
        return failureFrom(std::current_exception());
    }
    return Failure{FailureKind::Unexpected, QStringLiteral("(nothing thrown)")};
}

TEST(Errors, EveryCaughtErrorBecomesAFailureOfItsKind)
{
    // The expected failures come from the shared table in thrown_errors.h, so an error added there
    // is checked here too.
    for (const test::ThrownError& c : test::thrownErrors()) {
        EXPECT_EQ(describe(failureOfThrow(c.thrower)), describe(c.expected)) << c.name;
    }
}

TEST(Errors, AFailureExceptionsTextIsItsMessageForTheLog)
{
    const FailureException error(FailureKind::Network, QStringLiteral("Connection refused"));
    EXPECT_STREQ(error.what(), "Connection refused");
    EXPECT_EQ(errorText(error), QStringLiteral("Connection refused"));
}

// The sentence comes from the tables by kind; only a server's refusal shows the server's words.
TEST(FailureText, TheScreenReadsTheSentenceOfTheKindInItsLanguage)
{
    const auto en = lookupAppLocalizations(u"en");
    const auto fr = lookupAppLocalizations(u"fr");
    struct Case {
        Failure failure;
        QString english;
        QString french;
    };
    // Qt's own texts name addresses: they stay in the message, never in the sentence.
    const QString qtText = QStringLiteral("Connection to 10.0.0.7 refused");
    // A refusal reads the same in both languages because the words are the server's own. One made
    // only of blanks has nothing to show and falls back to the table's unknown error. Kinds that
    // share the "Something went wrong" sentence are still listed one by one, so that changing one
    // of them is noticed.
    const Case cases[] = {
        {{FailureKind::Network, qtText},
         "Unable to connect to the server. Please check your internet connection.",
         "Impossible de joindre le serveur. Vérifiez votre connexion internet."},
        {{FailureKind::Timeout, qtText},
         "The request timed out. Please try again later.",
         "La requête a expiré. Veuillez réessayer plus tard."},
        {{FailureKind::SessionExpired, "Session Expired"},
         "Your session has expired. Please log in again.",
         "Votre session a expiré. Veuillez vous reconnecter."},
        {{FailureKind::AccessDenied, "Access Denied"},
         "Access Denied. Please check credentials and try again.",
         "Accès refusé. Vérifiez vos identifiants et réessayez."},
        {{FailureKind::ServerRefusal, "Invalid verification code"}, "Invalid verification code", "Invalid verification code"},
        {{FailureKind::ServerRefusal, " "}, "Unknown error occurred", "Une erreur inconnue est survenue"},
        {{FailureKind::CodeRefused, "the server answered false"},
         "The code is invalid or has expired.",
         "Le code est invalide ou a expiré."},
        {{FailureKind::CodeNotSent, "the server answered false"},
         "Unable to send code, please try again.",
         "Impossible d'envoyer le code, veuillez réessayer."},
        {{FailureKind::UnreadableReply, "\"id\" must be an integer"},
         "Something went wrong. Please try again.",
         "Un problème est survenu. Veuillez réessayer."},
        {{FailureKind::Cache, "Cannot write to the box"},
         "Something went wrong. Please try again.",
         "Un problème est survenu. Veuillez réessayer."},
        {{FailureKind::Storage, "no keyring"},
         "Something went wrong. Please try again.",
         "Un problème est survenu. Veuillez réessayer."},
        {{FailureKind::Unexpected, "boom"},
         "Something went wrong. Please try again.",
         "Un problème est survenu. Veuillez réessayer."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureText(c.failure, *en), c.english) << describe(c.failure).toStdString();
        EXPECT_EQ(failureText(c.failure, *fr), c.french) << describe(c.failure).toStdString();
    }
}

// A server's refusal is shown in its own words, but a broken or hostile server may send pages of them: what
// is shown is cut to a sentence's length, between whole characters, and ends in "…" where it was cut.
TEST(FailureText, AServerRefusalIsShownCutBetweenWholeCharacters)
{
    const auto en = lookupAppLocalizations(u"en");
    // The limit counts UTF-16 units of the server's text and leaves out the added "…", so a cut
    // text may be one unit longer than this.
    constexpr qsizetype kLongest = kLongestShownRefusal;
    const QString a = QStringLiteral("a");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\x84");          // two UTF-16 units
    // Five UTF-16 units, two for each person and one for the joiner, that are read as a single
    // character.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"); // woman, joiner, girl
    const QString accented = QStringLiteral("e") + QChar(0x0301);             // e and a combining acute accent
    struct Case {
        const char* what;
        QString message;
        QString shown;
    };
    // The family starts at kLongest - 3 and is five units long, so it would end two past the limit
    // and is dropped whole, not split at the joiner. The accented e fails by one unit, and its
    // bare e must not stay behind. The emoji at kLongest - 2 ends exactly on the limit and is
    // kept. In the repeated words, the blank before the cut is removed ahead of the "…".
    const Case cases[] = {
        {"the longest shown whole", a.repeated(kLongest), a.repeated(kLongest)},
        {"one character more", a.repeated(kLongest + 1), a.repeated(kLongest) + u'…'},
        {"a megabyte of words", QStringLiteral("word ").repeated(200'000),
         QStringLiteral("word ").repeated(kLongest / 5).trimmed() + u'…'},
        {"a pair of surrogates across the cut", a.repeated(kLongest - 1) + emoji + a, a.repeated(kLongest - 1) + u'…'},
        {"a joined emoji across the cut", a.repeated(kLongest - 3) + family + a, a.repeated(kLongest - 3) + u'…'},
        {"an accent across the cut", a.repeated(kLongest - 1) + accented + a, a.repeated(kLongest - 1) + u'…'},
        {"an emoji just inside", a.repeated(kLongest - 2) + emoji + a, a.repeated(kLongest - 2) + emoji + u'…'},
    };
    for (const Case& c : cases) {
        // The French table is not needed here, since the cut is made on the server's words and not
        // on a translated sentence.
        EXPECT_EQ(failureText({FailureKind::ServerRefusal, c.message}, *en), c.shown) << c.what;
    }
}

TEST(Errors, ResultCarriesAFailureOrAValue)
{
    const Result<int> failed = fail(FailureKind::Cache, QStringLiteral("no"));
    ASSERT_FALSE(failed.has_value());
    // Two failures are equal by kind and message. The parentheses keep the comma in the braces
    // from being taken as a macro argument.
    EXPECT_EQ(failed.error(), (Failure{FailureKind::Cache, QStringLiteral("no")}));
    const Result<int> value = 7;
    EXPECT_EQ(value.value(), 7);
}

} // namespace
} // namespace velmora
