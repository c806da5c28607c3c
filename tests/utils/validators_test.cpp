/*
 * Runs the form validators against tables of texts. A validator takes the localizations and the
 * text and gives back no value when the text is accepted, or the localized message when it is not.
 * A missing or empty text is accepted throughout, so these validators do not enforce that a field
 * is filled in. Most tests use one shared English table; the last one repeats the failures with
 * the French table.
 */
#include "core/utils/validators.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

const QString kEmailError = QStringLiteral("Please enter a valid email address");

const AppLocalizations& english()
{
    // Looked up on the first call and kept for the rest of the run, so the returned reference
    // stays valid in every test.
    static const auto table = lookupAppLocalizations(u"en");
    return *table;
}

TEST(EmailValidator, AcceptsValidAddresses)
{
    // The edges of what passes: a quoted local part may hold a space or an "@", an accented
    // capital is allowed before the "@", and a bracketed address is checked for its shape only,
    // since 999 is no valid octet and still passes.
    for (const char* address : {
             "amara.diallo@univ-dakar.sn",
             "a@b.co",
             "first.last+tag@sub.domain.example.org",
             "o'brien@example.ie",
             "user_name-1@my-host123.com",
             "\"john doe\"@example.com",
             "\"weird@local\"@example.com",
             "user@[192.168.0.1]",
             "user@[999.1.1.1]",
             "ÉLISE@example.fr",
         }) {
        EXPECT_EQ(emailValidator(english(), QString::fromUtf8(address)), std::nullopt) << address;
    }
    EXPECT_EQ(emailValidator(english(), std::nullopt), std::nullopt);
    EXPECT_EQ(emailValidator(english(), QString()), std::nullopt);
}

TEST(EmailValidator, RefusesTrickyAddresses)
{
    // Near misses of the accepted list. The last label needs at least two characters and no digit
    // ("c" and "c0m" fail), a bracketed address needs four groups of at most three digits, and
    // nothing is trimmed. The trailing newline has its own row because "$" in a regular expression
    // can match just before it.
    for (const char* address : {
             "plainaddress",
             "@example.com",
             "user@",
             "user@example",
             "user@example.c",
             "user@example.c0m",
             "user@.example.com",
             "user@example..com",
             "user.@example.com",
             ".user@example.com",
             "us..er@example.com",
             "us er@example.com",
             "user@exa mple.com",
             "user@exam_ple.com",
             "user@@example.com",
             "user(comment)@example.com",
             "user@example.com ",
             " user@example.com",
             "user@example.com\n",
             "user@[1.2.3]",
             "user@[1234.1.1.1]",
             "user@例え.jp",
             "a\u00a0b@example.com",
             "\"\"@example.com",
         }) {
        EXPECT_EQ(emailValidator(english(), QString::fromUtf8(address)), kEmailError) << address;
    }
}

TEST(EmailValidator, IsAFieldValidatorValue)
{
    // The assignment is part of the test: the function must stay convertible to FieldValidator, so
    // a changed signature stops the build here.
    const FieldValidator validator = emailValidator;
    EXPECT_EQ(validator(english(), QStringLiteral("nope")), kEmailError);
}

TEST(PasswordValidator, NeedsSixCharactersInARow)
{
    const QString error = QStringLiteral("Password must be at least 6 characters long");
    // Line breaks split the text, and one piece must hold six characters. "abc\ndef" has seven
    // characters but no piece longer than three, so it fails; "abc\r\ndefghi" passes through
    // "defghi". Spaces count like other characters.
    const std::pair<std::optional<QString>, bool> cases[] = {
        {std::nullopt, true},
        {QString(), true},
        {QStringLiteral("abc de"), true},
        {QStringLiteral("abcdef"), true},
        {QStringLiteral("abcde"), false},
        {QStringLiteral("abc\ndef"), false},
        {QStringLiteral("abc\r\ndefghi"), true},
        {QStringLiteral("ab\ncd\nef\ngh"), false},
        {QStringLiteral("      "), true},
    };
    for (const auto& [text, accepted] : cases) {
        EXPECT_EQ(passwordValidator(english(), text), accepted ? std::nullopt : std::optional(error))
            << text.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(LengthValidators, CountEveryCharacterAndAcceptEmpty)
{
    const auto tooShort = std::optional(QStringLiteral("The field must have 10 or more characters"));
    const auto tooLong = std::optional(QStringLiteral("The field must have not more than 10 characters"));
    EXPECT_EQ(minLengthValidator(english(), std::nullopt, 10), std::nullopt);
    EXPECT_EQ(minLengthValidator(english(), QString(), 10), std::nullopt);
    EXPECT_EQ(minLengthValidator(english(), QStringLiteral("123456789"), 10), tooShort);
    EXPECT_EQ(minLengthValidator(english(), QStringLiteral("1234567890"), 10), std::nullopt);
    // Blanks count and are not trimmed: 4 + 1 + 4 is 9 and too short, while one more space in the
    // next case makes 10.
    EXPECT_EQ(minLengthValidator(english(), QStringLiteral("    x    "), 10), tooShort);
    EXPECT_EQ(minLengthValidator(english(), QStringLiteral("    x     "), 10), std::nullopt);

    EXPECT_EQ(maxLengthValidator(english(), std::nullopt, 10), std::nullopt);
    EXPECT_EQ(maxLengthValidator(english(), QString(), 10), std::nullopt);
    EXPECT_EQ(maxLengthValidator(english(), QStringLiteral("1234567890"), 10), std::nullopt);
    EXPECT_EQ(maxLengthValidator(english(), QStringLiteral("12345678901"), 10), tooLong);
    // A character outside the BMP is one character, not two.
    EXPECT_EQ(maxLengthValidator(english(), QString::fromUtf8("123456789😀"), 10), std::nullopt);
    // Eight digits and the emoji are 9 characters but 10 UTF-16 units, so a check on
    // QString::size() would wrongly accept this text.
    EXPECT_EQ(minLengthValidator(english(), QString::fromUtf8("12345678😀"), 10),
              std::optional(QStringLiteral("The field must have 10 or more characters")));
}

TEST(ConfirmedValidator, EqualOrEmpty)
{
    const auto error = std::optional(QStringLiteral("The Password and Confirm Password must match"));
    // An empty confirmation passes even though the password is filled in; only a text that was
    // typed is compared.
    EXPECT_EQ(confirmedValidator(english(), QString(), QStringLiteral("secret1")), std::nullopt);
    EXPECT_EQ(confirmedValidator(english(), std::nullopt, QStringLiteral("secret1")), std::nullopt);
    EXPECT_EQ(confirmedValidator(english(), QStringLiteral("secret1"), QStringLiteral("secret1")), std::nullopt);
    // The comparison is exact: a different case fails, and so does the trailing space in the next
    // case.
    EXPECT_EQ(confirmedValidator(english(), QStringLiteral("secret1"), QStringLiteral("Secret1")), error);
    EXPECT_EQ(confirmedValidator(english(), QStringLiteral("secret1 "), QStringLiteral("secret1")), error);
}

TEST(Validators, TheMessagesAreFrenchInFrench)
{
    const auto french = lookupAppLocalizations(u"fr");
    EXPECT_EQ(emailValidator(*french, QStringLiteral("nope")),
              std::optional(QStringLiteral("Veuillez saisir une adresse e-mail valide")));
    EXPECT_EQ(passwordValidator(*french, QStringLiteral("abc")),
              std::optional(QStringLiteral("Le mot de passe doit contenir au moins 6 caractères")));
    // The limit passed in appears in the message, here 4 and below 2.
    EXPECT_EQ(minLengthValidator(*french, QStringLiteral("abc"), 4),
              std::optional(QStringLiteral("Le champ doit contenir au moins 4 caractères")));
    EXPECT_EQ(maxLengthValidator(*french, QStringLiteral("abc"), 2),
              std::optional(QStringLiteral("Le champ ne doit pas dépasser 2 caractères")));
    EXPECT_EQ(confirmedValidator(*french, QStringLiteral("a"), QStringLiteral("b")),
              std::optional(QStringLiteral("Le mot de passe et sa confirmation doivent être identiques")));
}

} // namespace
} // namespace velmora::helpers
