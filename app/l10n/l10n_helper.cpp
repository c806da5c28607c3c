/*
 * Turns a failed table lookup, signalled by std::logic_error, into one shared English table that
 * is loaded on first need and kept until exit.
 */
#include "l10n/l10n_helper.h"

#include <stdexcept>

namespace velmora {

namespace {

const AppLocalizations& english()
{
    static const std::unique_ptr<AppLocalizations> table = lookupAppLocalizations(u"en");
    return *table;
}

} // namespace

const AppLocalizations& l10n(const QWidget* widget)
{
    if (widget == nullptr) {
        return english();
    }
    try {
        return AppLocalizations::of(widget);
    } catch (const std::logic_error&) {
        return english();
    }
}

} // namespace velmora
