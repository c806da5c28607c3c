/*
 * Formats amounts with the last currency in the list.
 */
#include "core/common/entity/user.h"

namespace velmora {

QString User::formatAmount(double amount, bool noSymbol) const
{
    if (currencies.empty()) {
        // The caller's noSymbol is overridden, as no currency supplies a symbol.
        return Currency{}.format(amount, true);
    }
    return currencies.back().second.format(amount, noSymbol);
}

QString User::currencySymbol() const
{
    return currencies.empty() ? QString() : currencies.back().second.symbol;
}

} // namespace velmora
