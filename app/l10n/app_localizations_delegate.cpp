/*
 * Reduces a locale to its canonical language, checks it against one fixed list, and loads the
 * matching tables.
 */
#include "l10n/app_localizations_delegate.h"

#include "l10n/language_code.h"

namespace velmora {

const QStringList& AppLocalizationsDelegate::supportedLocales()
{
    static const QStringList locales{QStringLiteral("en"), QStringLiteral("fr")};
    return locales;
}

QString AppLocalizationsDelegate::resolve(QStringView locale)
{
    const QString language = canonicalLanguageCode(locale);
    // An unsupported language such as "de" gives the first list entry, "en", so the list's order
    // decides the fallback.
    return supportedLocales().contains(language) ? language : supportedLocales().first();
}

bool AppLocalizationsDelegate::isSupported(QStringView locale) const
{
    return supportedLocales().contains(canonicalLanguageCode(locale));
}

std::shared_ptr<const AppLocalizations> AppLocalizationsDelegate::load(QStringView locale) const
{
    // The unique_ptr becomes a shared_ptr here, ready for AppLocalizations::provide.
    return lookupAppLocalizations(locale);
}

bool AppLocalizationsDelegate::shouldReload(const AppLocalizationsDelegate& /*previous*/) const
{
    return false;
}

} // namespace velmora
