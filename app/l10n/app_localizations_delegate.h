#pragma once

#include "l10n/app_localizations.h"

#include <QStringList>

namespace velmora {

// What the root view uses to pick and load the tables for the current language.
class AppLocalizationsDelegate {
public:
    // The languages the tables exist in, the first being the fallback: "en", "fr".
    static const QStringList& supportedLocales();

    // The supported language a locale resolves to: its own when supported, else the first ("en").
    static QString resolve(QStringView locale);

    // True when the locale's language is "en" or "fr".
    bool isSupported(QStringView locale) const;

    // The table of a supported locale, ready at once (lookupAppLocalizations; throws for any other).
    std::shared_ptr<const AppLocalizations> load(QStringView locale) const;

    // The tables never change for a locale already loaded.
    bool shouldReload(const AppLocalizationsDelegate& previous) const;
};

} // namespace velmora
