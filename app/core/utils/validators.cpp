/*
 * Checks one field's text at a time and answers with nothing when it passes, or with the localized
 * message to show when it fails. Each validator first lets an absent or empty text through, then
 * applies its own rule: a pattern, a character count or a comparison. They share no changing
 * state; the two patterns are built on first use and reused after that.
 */
#include "core/utils/validators.h"

#include "core/l10n/core_texts.h"
#include "l10n/app_localizations.h"

#include <QRegularExpression>

namespace velmora::helpers {
namespace {

bool isBlank(const std::optional<QString>& text)
{
    // A text of spaces is not blank, so it still has to pass the rule.
    return !text || text->isEmpty();
}

qsizetype characterCount(const QString& text)
{
    // Counts code points, not UTF-16 units: an emoji stored as a surrogate pair is 1 here, where
    // size() would give 2.
    return QStringView(text).toUcs4().size();
}

// Matched against the whole text, case-sensitive. "\z" (not "$") so a trailing line break fails,
// and Unicode white space counts as white space.
const QRegularExpression& emailPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@)"
                       R"(((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))\z)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// A run of six characters none of which ends a line.
const QRegularExpression& passwordPattern()
{
    // The pattern is not tied to the ends of the text, so a run anywhere is enough: "ab", a line
    // break and "cdefgh" pass, while "abc", a line break and "def" fail.
    static const QRegularExpression pattern(QStringLiteral(R"([^\n\r\x{2028}\x{2029}]{6,})"));
    return pattern;
}

} // namespace

std::optional<QString> emailValidator(const AppLocalizations& texts, const std::optional<QString>& text)
{
    if (isBlank(text) || emailPattern().match(*text).hasMatch()) {
        return std::nullopt;
    }
    return texts.core().validatorEmailInvalid();
}

std::optional<QString> passwordValidator(const AppLocalizations& texts, const std::optional<QString>& text)
{
    if (isBlank(text) || passwordPattern().match(*text).hasMatch()) {
        return std::nullopt;
    }
    return texts.core().validatorPasswordTooShort();
}

std::optional<QString> minLengthValidator(const AppLocalizations& texts, const std::optional<QString>& text,
                                          int minimum)
{
    if (isBlank(text) || characterCount(*text) >= minimum) {
        return std::nullopt;
    }
    return texts.core().validatorMinLength(minimum);
}

std::optional<QString> maxLengthValidator(const AppLocalizations& texts, const std::optional<QString>& text,
                                          int maximum)
{
    if (isBlank(text) || characterCount(*text) <= maximum) {
        return std::nullopt;
    }
    return texts.core().validatorMaxLength(maximum);
}

std::optional<QString> confirmedValidator(const AppLocalizations& texts, const std::optional<QString>& text,
                                          const QString& other)
{
    if (isBlank(text) || *text == other) {
        return std::nullopt;
    }
    return texts.core().validatorPasswordsMustMatch();
}

} // namespace velmora::helpers
