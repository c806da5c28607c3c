#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace velmora {
class AppLocalizations;
}

namespace velmora::helpers {

// A form validator: none when the field's text is acceptable, else the error shown under the field,
// taken from the texts of the field's window. An absent or empty text is always acceptable:
// required fields say so themselves.
using FieldValidator =
    std::function<std::optional<QString>(const AppLocalizations& texts, const std::optional<QString>& text)>;

std::optional<QString> emailValidator(const AppLocalizations& texts, const std::optional<QString>& text);

// At least six characters in a row that are not line breaks.
std::optional<QString> passwordValidator(const AppLocalizations& texts, const std::optional<QString>& text);

// Counts every character it is given: callers that ignore surrounding spaces trim first.
std::optional<QString> minLengthValidator(const AppLocalizations& texts, const std::optional<QString>& text,
                                          int minimum);
std::optional<QString> maxLengthValidator(const AppLocalizations& texts, const std::optional<QString>& text,
                                          int maximum);

std::optional<QString> confirmedValidator(const AppLocalizations& texts, const std::optional<QString>& text,
                                          const QString& other);

} // namespace velmora::helpers
