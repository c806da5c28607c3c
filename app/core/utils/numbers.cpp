/*
 * Turns raw amounts into short display text. formatNumber picks a decimal suffix by size and
 * leaves smaller values to shortest, while formatFileSize divides by powers of 1024 and lets the
 * localised texts supply the unit. Both test thresholds on the unrounded value.
 */
#include "core/utils/numbers.h"

#include "core/l10n/core_texts.h"
#include "l10n/app_localizations.h"

#include <QLocale>

#include <cmath>

namespace velmora::helpers {
namespace {

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// The shortest text that reads back as the same number, always with a decimal part.
QString shortest(double value)
{
    if (!std::isfinite(value)) {
        return std::isnan(value) ? QStringLiteral("NaN") : value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    const double magnitude = std::abs(value);
    // Zero is excluded by name, as it is below 1e-6 and would otherwise be written with an
    // exponent; it gives "0.0".
    const bool scientific = magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21);
    QString text = QString::number(value, scientific ? 'e' : 'f', QLocale::FloatingPointShortest);
    if (!scientific && !text.contains(u'.')) {
        text += QStringLiteral(".0");
    }
    return text;
}

} // namespace

QString formatNumber(double value)
{
    // Tested from the largest unit down, so 1234 reaches the last test and gives "1.2K". Negative
    // values and NaN fail all three and go to shortest.
    if (value >= 1'000'000'000) {
        return fixed(value / 1e9, 1) + u'B';
    }
    if (value >= 1'000'000) {
        return fixed(value / 1e6, 1) + u'M';
    }
    if (value >= 1'000) {
        return fixed(value / 1e3, 1) + u'K';
    }
    return shortest(value);
}

QString formatFileSize(const AppLocalizations& texts, qint64 bytes)
{
    constexpr qint64 kilo = 1024;
    constexpr qint64 mega = kilo * 1024;
    constexpr qint64 giga = mega * 1024;
    // The amount in the table's language: "3.30 MB", "3,30 Mo".
    QLocale language(texts.localeName());
    // Without this, 1023 bytes would read "1,023.00" in English.
    language.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto amount = [&language](double value) { return language.toString(value, 'f', 2); };
    if (bytes < kilo) {
        return texts.core().sizeInBytes(amount(double(bytes)));
    }
    // From 1024 bytes up: 1536 gives 1.50 in kilobytes.
    if (bytes < mega) {
        return texts.core().sizeInKilobytes(amount(double(bytes) / kilo));
    }
    if (bytes >= giga) {
        return texts.core().sizeInGigabytes(amount(double(bytes) / giga));
    }
    return texts.core().sizeInMegabytes(amount(double(bytes) / mega));
}

} // namespace velmora::helpers
