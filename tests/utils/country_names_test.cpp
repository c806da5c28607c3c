// Country names in the application's language, from the locale data of that language.

#include "core/utils/country_names.h"

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

// Letter case and surrounding blanks in the code do not matter: " gb " is looked up as GB. A code
// without a country, such as "QQ", or of the wrong shape, such as "CMR", comes back as its own
// name, and an empty code gives an empty name.
TEST(CountryNames, AreSpelledInTheLanguageAndFallBackToTheCode)
{
    struct Case {
        const char* code;
        const char* language;
        QString name;
    };
    const std::vector<Case> cases = {
        {"CM", "en", QStringLiteral("Cameroon")},
        {"cm", "fr", QStringLiteral("Cameroun")},
        {"DE", "fr", QStringLiteral("Allemagne")},
        {" gb ", "fr", QStringLiteral("Royaume-Uni")},
        {"QQ", "fr", QStringLiteral("QQ")},
        {"C1", "en", QStringLiteral("C1")},
        {"CMR", "en", QStringLiteral("CMR")},
        {"", "en", QString()},
    };
    for (const Case& c : cases) {
        // Codes and language tags are plain ASCII, so Latin-1 reads them unchanged.
        EXPECT_EQ(countryNameIn(QString::fromLatin1(c.code), QString::fromLatin1(c.language)), c.name)
            << c.code << " in " << c.language;
    }
}

} // namespace
} // namespace velmora::helpers
