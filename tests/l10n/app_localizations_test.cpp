#include "core/l10n/core_texts.h"
#include "features/project/l10n/project_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "l10n/language_code.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace velmora {
namespace {

TEST(LookupAppLocalizations, PicksTheTableByLanguage)
{
    struct Case {
        const char* locale;
        QString localeName;
        bool french;
    };
    for (const Case& c : {Case{"en_US", "en", false}, Case{"en", "en", false}, Case{"en-GB", "en", false},
                          Case{"fr", "fr", true}, Case{"fr_CA", "fr", true}}) {
        const auto table = lookupAppLocalizations(QString::fromLatin1(c.locale));
        EXPECT_EQ(table->localeName(), c.localeName) << c.locale;
        EXPECT_EQ(dynamic_cast<const AppLocalizationsFr*>(table.get()) != nullptr, c.french) << c.locale;
        EXPECT_EQ(dynamic_cast<const AppLocalizationsEn*>(table.get()) != nullptr, !c.french) << c.locale;
    }
}

TEST(LookupAppLocalizations, RefusesAnyOtherLanguageWithTheReportMessage)
{
    try {
        lookupAppLocalizations(u"de");
        FAIL() << "German has no table";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"de\". Please report "
                                 "this problem together with the generation settings of the text tables."));
    }
}

TEST(AppLocalizationsDelegate, SupportsEnglishAndFrenchAndResolvesTheRestToEnglish)
{
    const AppLocalizationsDelegate delegate;
    EXPECT_TRUE(delegate.isSupported(u"en"));
    EXPECT_TRUE(delegate.isSupported(u"fr_FR"));
    EXPECT_FALSE(delegate.isSupported(u"de"));
    EXPECT_EQ(AppLocalizationsDelegate::supportedLocales(), QStringList({"en", "fr"}));
    EXPECT_EQ(AppLocalizationsDelegate::resolve(u"fr_CA"), "fr");
    EXPECT_EQ(AppLocalizationsDelegate::resolve(u"de"), "en");
    EXPECT_EQ(AppLocalizationsDelegate::resolve(u"he"), "en");
    EXPECT_EQ(delegate.load(u"fr")->localeName(), "fr");
    EXPECT_THROW(delegate.load(u"de"), std::invalid_argument);
    EXPECT_FALSE(delegate.shouldReload(AppLocalizationsDelegate{}));
}

TEST(CanonicalLanguageCode, DropsTheCountryAndMapsDeprecatedCodes)
{
    EXPECT_EQ(canonicalLanguageCode(u"en"), "en");
    EXPECT_EQ(canonicalLanguageCode(u"fr"), "fr");
    EXPECT_EQ(canonicalLanguageCode(u"fr_FR"), "fr");
    EXPECT_EQ(canonicalLanguageCode(u"en-US"), "en");
    EXPECT_EQ(canonicalLanguageCode(u"iw"), "he");
    EXPECT_EQ(canonicalLanguageCode(u"in_ID"), "id");
    EXPECT_EQ(canonicalLanguageCode(u"xx"), "xx");
    EXPECT_EQ(canonicalLanguageCode(u""), "");
}

using Text = std::function<QString(const AppLocalizations&)>;

struct TextCase {
    const char* entry;
    Text text;
    QString english;
    QString french;
};

void expectTexts(const std::vector<TextCase>& cases)
{
    const AppLocalizationsEn en;
    const AppLocalizationsFr fr;
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.text(en), c.english) << c.entry;
        EXPECT_EQ(c.text(fr), c.french) << c.entry;
    }
}

TEST(AppLocalizations, DurationsChooseEachWordByTheTablesPluralRule)
{
    using L = const AppLocalizations&;
    expectTexts({
        {"monthsWeeksDays(1, 0, 2)", [](L t) { return t.project().projectTimelineDurationMonthsWeeksDays(1, 0, 2); },
         "1 month, 0 weeks and 2 days", "1 mois, 0 semaine et 2 jours"},
        {"monthsWeeksDays(1, 1, 1)", [](L t) { return t.project().projectTimelineDurationMonthsWeeksDays(1, 1, 1); },
         "1 month, 1 week and 1 day", "1 mois, 1 semaine et 1 jour"},
        {"monthsWeeksDays(2, 2, 0)", [](L t) { return t.project().projectTimelineDurationMonthsWeeksDays(2, 2, 0); },
         "2 months, 2 weeks and 0 days", "2 mois, 2 semaines et 0 jour"},
        {"monthsWeeksDays(0, 1, 3)", [](L t) { return t.project().projectTimelineDurationMonthsWeeksDays(0, 1, 3); },
         "0 months, 1 week and 3 days", "0 mois, 1 semaine et 3 jours"},
        {"days(0)", [](L t) { return t.project().projectTimelineDurationDays(0); }, "0 days", "0 jour"},
        {"days(1)", [](L t) { return t.project().projectTimelineDurationDays(1); }, "1 day", "1 jour"},
        {"weeks(1)", [](L t) { return t.project().projectTimelineDurationWeeks(1); }, "1 week", "1 semaine"},
        {"weeks(2)", [](L t) { return t.project().projectTimelineDurationWeeks(2); }, "2 weeks", "2 semaines"},
        {"weeksDays(1, 3)", [](L t) { return t.project().projectTimelineDurationWeeksDays(1, 3); }, "1 week and 3 days",
         "1 semaine et 3 jours"},
        {"months(1)", [](L t) { return t.project().projectTimelineDurationMonths(1); }, "1 month", "1 mois"},
        {"months(3)", [](L t) { return t.project().projectTimelineDurationMonths(3); }, "3 months", "3 mois"},
        {"monthsDays(12, 5)", [](L t) { return t.project().projectTimelineDurationMonthsDays(12, 5); }, "12 months and 5 days",
         "12 mois et 5 jours"},
        {"monthsWeeks(1, 2)", [](L t) { return t.project().projectTimelineDurationMonthsWeeks(1, 2); }, "1 month and 2 weeks",
         "1 mois et 2 semaines"},
        // French "many" (a round million) takes the plural form; numbers are never grouped.
        {"days(1000000)", [](L t) { return t.project().projectTimelineDurationDays(1'000'000); }, "1000000 days",
         "1000000 jours"},
    });
}

TEST(AppLocalizations, FoundationTextsInBothLanguages)
{
    using L = const AppLocalizations&;
    expectTexts({
        {"validatorEmailInvalid", [](L t) { return t.core().validatorEmailInvalid(); },
         "Please enter a valid email address", "Please enter a valid email address"},
        {"validatorPasswordTooShort", [](L t) { return t.core().validatorPasswordTooShort(); },
         "Password must be at least 6 characters long", "Password must be at least 6 characters long"},
        {"validatorMinLength", [](L t) { return t.core().validatorMinLength(10); },
         "The field must have 10 or more characters", "The field must have 10 or more characters"},
        {"validatorMaxLength", [](L t) { return t.core().validatorMaxLength(1000); },
         "The field must have not more than 1000 characters", "The field must have not more than 1000 characters"},
        {"validatorPasswordsMustMatch", [](L t) { return t.core().validatorPasswordsMustMatch(); },
         "The Password and Confirm Password must match", "The Password and Confirm Password must match"},
        {"dateYesterday", [](L t) { return t.core().dateYesterday(); }, "Yesterday", "Yesterday"},
        {"sizeInBytes", [](L t) { return t.core().sizeInBytes("512.00"); }, "512.00 bytes", "512.00 bytes"},
        {"sizeInKilobytes", [](L t) { return t.core().sizeInKilobytes("1.00"); }, "1.00 KB", "1.00 KB"},
        {"sizeInMegabytes", [](L t) { return t.core().sizeInMegabytes("1024.00"); }, "1024.00 MB", "1024.00 MB"},
        {"sizeInGigabytes", [](L t) { return t.core().sizeInGigabytes("2.50"); }, "2.50 GB", "2.50 GB"},
        {"academicLevelUndergraduate", [](L t) { return t.core().academicLevelUndergraduate(); }, "Undergraduate",
         "Premier cycle"},
        {"academicLevelMasters", [](L t) { return t.core().academicLevelMasters(); }, "Masters/MD", "Maîtrise/MD"},
        {"academicLevelPhd", [](L t) { return t.core().academicLevelPhd(); }, "Residency/PhD", "Résidence/Doctorat"},
        {"academicLevelProfessional", [](L t) { return t.core().academicLevelProfessional(); }, "Professional",
         "Professionnel"},
        {"languageEnglish", [](L t) { return t.core().languageEnglish(); }, "English", "Anglais"},
        {"languageFrench", [](L t) { return t.core().languageFrench(); }, "French", "Français"},
        {"notificationNewMessageTitle", [](L t) { return t.core().notificationNewMessageTitle(); }, "New message",
         "Nouveau message"},
    });
}

} // namespace
} // namespace velmora
