/*
 * Reduces a locale name to a bare language code by a round trip through QLocale's language enum,
 * for a given name or the system's first preferred one.
 */
#include "l10n/language_code.h"

#include <QLocale>

#include <algorithm>

namespace velmora {

QString canonicalLanguageCode(QStringView localeName)
{
    const auto separator = std::find_if(localeName.begin(), localeName.end(),
                                        [](QChar c) { return c == u'_' || c == u'-'; });
    // Without a separator find_if returns end(), so the whole name is the code: "fr_FR" is cut to
    // 2 characters, "deu" keeps its 3.
    const QStringView code = localeName.first(separator - localeName.begin());
    const QLocale::Language language = QLocale::codeToLanguage(code);
    if (language == QLocale::AnyLanguage) {
        return code.toString();
    }
    return QLocale::languageToCode(language);
}

QString systemLanguageCode()
{
    const QStringList preferred = QLocale::system().uiLanguages();
    const QString first = preferred.isEmpty() ? QString() : preferred.first();
    // No locale configured at all (the C locale) means English.
    if (first.isEmpty() || QLocale(first).language() == QLocale::C) {
        return QStringLiteral("en");
    }
    return canonicalLanguageCode(first);
}

} // namespace velmora
