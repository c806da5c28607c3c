/*
 * Checks the title lookup for academic levels against one table, with the English texts and then
 * with the French ones. A key that is absent, unknown, empty or in another letter case must give
 * no title rather than a default one.
 */
#include "core/utils/academic_levels.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

TEST(AcademicLevelTitle, EveryKeyInBothLanguages)
{
    const auto english = lookupAppLocalizations(u"en");
    const auto french = lookupAppLocalizations(u"fr");
    struct Case {
        // Key and titles are all optional, so a row can state both "no key given" and "no title
        // expected". "PhD" is such a row: it differs from "phd" in case alone and finds nothing.
        std::optional<QString> key;
        std::optional<QString> inEnglish;
        std::optional<QString> inFrench;
    };
    const Case cases[] = {
        {QStringLiteral("undergraduate"), QStringLiteral("Undergraduate"), QStringLiteral("Premier cycle")},
        {QStringLiteral("masters"), QStringLiteral("Masters/MD"), QStringLiteral("Maîtrise/MD")},
        {QStringLiteral("phd"), QStringLiteral("Residency/PhD"), QStringLiteral("Résidence/Doctorat")},
        {QStringLiteral("professional"), QStringLiteral("Professional"), QStringLiteral("Professionnel")},
        {std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("PhD"), std::nullopt, std::nullopt},
        {QStringLiteral(""), std::nullopt, std::nullopt},
        {QStringLiteral("postdoc"), std::nullopt, std::nullopt},
    };
    for (const auto& [key, inEnglish, inFrench] : cases) {
        // The row without a key still needs a text for the failure message, hence the replacement.
        EXPECT_EQ(getAcademicLevelTitle(*english, key), inEnglish) << key.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(getAcademicLevelTitle(*french, key), inFrench) << key.value_or(QStringLiteral("<none>")).toStdString();
    }
}

} // namespace
} // namespace velmora::helpers
