#include "core/common/entity/currency.h"

#include <QLocale>

#include <algorithm>

namespace velmora {

namespace {
// More decimals than a double holds only pads zeros; a server value beyond it is not a real precision.
constexpr int kMaxDecimals = 15;

QString formatNumber(double amount, int decimals)
{
    static const QLocale kUs(QLocale::English, QLocale::UnitedStates);
    QString text = kUs.toString(amount, 'f', std::clamp(decimals, 0, kMaxDecimals)).trimmed();
    // An amount that rounds to zero has no sign: "-0.00" would read as a debt.
    if (text.startsWith(QLatin1Char('-'))
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() && c != QLatin1Char('0'); })) {
        text.remove(0, 1);
    }
    return text;
}

} // namespace

QString Currency::format(double amount, bool numberOnly) const
{
    const QString number = formatNumber(amount, digits.size() >= 2 ? digits[1] : 2);
    if (numberOnly) {
        return number;
    }
    if (position == QLatin1String("after")) {
        return number + QLatin1Char(' ') + symbol;
    }
    return symbol + QLatin1Char(' ') + number;
}

} // namespace velmora
