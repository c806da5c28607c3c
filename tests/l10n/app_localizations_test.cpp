/*
 * Checks that a locale leads to the right set of texts, from its language code through the lookup
 * and the delegate down to single sentences. The lookup returns one table per language, which
 * hands out a smaller table for each feature, and both levels are compared so that a feature in
 * the wrong language is noticed. Languages without a table are refused by the lookup and by
 * load(), while resolve() turns them into English beforehand. The text cases at the end run the
 * same call against the English and the French table, including plurals and numbers placed into
 * sentences.
 */
#include "core/l10n/core_texts.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/home/l10n/home_texts.h"
#include "features/library/l10n/library_texts.h"
#include "features/notification/l10n/notification_texts.h"
#include "features/project/l10n/project_texts.h"
#include "features/scholarship/l10n/scholarship_texts.h"
#include "features/settings/l10n/settings_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/language_code.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace velmora {
namespace {

using L = const AppLocalizations&;

// Each feature's table as the window's table hands it out, and one of its texts that French writes
// otherwise: a feature's table left in the other language, or one table for both, shows.
struct FeatureTable {
    const char* feature;
    // A plain function pointer is enough, because the lambdas in the list capture nothing and so
    // convert to one.
    const TextTable& (*table)(L);
    QString (*text)(L);
    QString english;
    QString french;
};

const std::vector<FeatureTable>& featureTables()
{
    // Built on the first call and kept, so the returned reference stays valid. The first lambda of
    // each row spells out its return type: without it the lambda would return by value and would
    // not fit the pointer, which returns a reference.
    static const std::vector<FeatureTable> tables{
        {"core", [](L t) -> const TextTable& { return t.core(); }, [](L t) { return t.core().tryAgainRetry(); },
         "Try Again", "Réessayer"},
        {"auth", [](L t) -> const TextTable& { return t.auth(); }, [](L t) { return t.auth().signInTitle(); },
         "Sign In", "Connexion"},
        {"chat", [](L t) -> const TextTable& { return t.chat(); }, [](L t) { return t.chat().chatDateYesterday(); },
         "Yesterday", "Hier"},
        {"home", [](L t) -> const TextTable& { return t.home(); }, [](L t) { return t.home().homeNavProject(); },
         "Project", "Projet"},
        {"library", [](L t) -> const TextTable& { return t.library(); },
         [](L t) { return t.library().libraryTabTemplates(); }, "Templates", "Modèles"},
        {"notification", [](L t) -> const TextTable& { return t.notification(); },
         [](L t) { return t.notification().notificationYesterday(); }, "Yesterday", "Hier"},
        {"project", [](L t) -> const TextTable& { return t.project(); },
         [](L t) { return t.project().projectTimelineDurationWeeks(2); }, "2 weeks", "2 semaines"},
        {"scholarship", [](L t) -> const TextTable& { return t.scholarship(); },
         [](L t) { return t.scholarship().scholarshipGetStarted(); }, "Get Started Now", "Commencer maintenant"},
        {"settings", [](L t) -> const TextTable& { return t.settings(); },
         [](L t) { return t.settings().settingsTitle(); }, "Settings", "Paramètres"},
    };
    return tables;
}

TEST(LookupAppLocalizations, PicksTheTableByLanguage)
{
    struct Case {
        const char* locale;
        QString localeName;
        bool french;
    };
    // Covers both separators and the bare code. "fr_CA" has no table of its own and must give the
    // one named "fr", just as "en-GB" gives "en".
    for (const Case& c : {Case{"en_US", "en", false}, Case{"en", "en", false}, Case{"en-GB", "en", false},
                          Case{"fr", "fr", true}, Case{"fr_CA", "fr", true}}) {
        const auto table = lookupAppLocalizations(QString::fromLatin1(c.locale));
        EXPECT_EQ(table->localeName(), c.localeName) << c.locale;
        for (const FeatureTable& feature : featureTables()) {
            // The name and the text are checked separately: a feature table could carry the right
            // locale name and still return the other language's words.
            EXPECT_EQ(feature.table(*table).localeName(), c.localeName) << c.locale << " " << feature.feature;
            EXPECT_EQ(feature.text(*table), c.french ? feature.french : feature.english)
                << c.locale << " " << feature.feature;
        }
    }
}

TEST(LookupAppLocalizations, RefusesAnyOtherLanguageWithTheReportMessage)
{
    try {
        // The call is expected to throw, so its result is not kept. FAIL() is reached only if it
        // returns, and an exception of another type is not caught here and fails the test too.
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
    // resolve() brings a requested locale down to one that has a table: "fr_CA" becomes "fr" and
    // "de" becomes "en". load() below does no such thing and throws for "de", so a caller has to
    // resolve first.
    EXPECT_EQ(AppLocalizationsDelegate::resolve(u"fr_CA"), "fr");
    EXPECT_EQ(AppLocalizationsDelegate::resolve(u"de"), "en");
    EXPECT_EQ(AppLocalizationsDelegate::resolve(u"he"), "en");
    EXPECT_EQ(delegate.load(u"fr")->localeName(), "fr");
    EXPECT_THROW(delegate.load(u"de"), std::invalid_argument);
    // A second delegate differs in nothing that would call for loading the texts again.
    EXPECT_FALSE(delegate.shouldReload(AppLocalizationsDelegate{}));
}

TEST(CanonicalLanguageCode, DropsTheCountryAndMapsDeprecatedCodes)
{
    EXPECT_EQ(canonicalLanguageCode(u"en"), "en");
    EXPECT_EQ(canonicalLanguageCode(u"fr"), "fr");
    EXPECT_EQ(canonicalLanguageCode(u"fr_FR"), "fr");
    EXPECT_EQ(canonicalLanguageCode(u"en-US"), "en");
    EXPECT_EQ(canonicalLanguageCode(u"iw"), "he");
    // Both steps apply to this one: the country is cut off first, which leaves "in", and that old
    // code is then replaced by "id".
    EXPECT_EQ(canonicalLanguageCode(u"in_ID"), "id");
    // A code without a replacement comes back unchanged, so this function does not decide whether
    // a language is supported.
    EXPECT_EQ(canonicalLanguageCode(u"xx"), "xx");
    EXPECT_EQ(canonicalLanguageCode(u""), "");
}

template <class Texts>
struct TextCase {
    const char* entry;
    // Takes the table as an argument so that one case can be run on both languages. Wrapping the
    // call also lets a case fix the arguments of texts that need them.
    std::function<QString(const Texts&)> text;
    QString english;
    QString french;
};

// Reads each case from one feature's table (`AppLocalizations::project`, ...) in both languages.
template <class Texts>
void expectTexts(const Texts& (AppLocalizations::*table)() const, const std::vector<TextCase<Texts>>& cases)
{
    // Both tables are held until the loop is over, because the feature tables come out of them by
    // reference.
    const auto en = lookupAppLocalizations(u"en");
    const auto fr = lookupAppLocalizations(u"fr");
    for (const TextCase<Texts>& c : cases) {
        // The inner parentheses are required, since a call binds tighter than the member pointer
        // operator. The entry is printed on failure, as the compared texts alone do not tell which
        // case they belong to.
        EXPECT_EQ(c.text(((*en).*table)()), c.english) << c.entry;
        EXPECT_EQ(c.text(((*fr).*table)()), c.french) << c.entry;
    }
}

TEST(AppLocalizations, DurationsChooseEachWordByTheTablesPluralRule)
{
    using P = const ProjectTexts&;
    // Each word follows its own number. For (1, 0, 2) English writes "1 month, 0 weeks and 2
    // days", as only 1 is singular there, while French writes "1 mois, 0 semaine et 2 jours", as 0
    // is singular too. "mois" is the same in both forms, so the weeks and days carry the check.
    // The table type is deduced from the member pointer alone; the braced list takes no part in
    // that.
    expectTexts(&AppLocalizations::project, {
        {"monthsWeeksDays(1, 0, 2)", [](P t) { return t.projectTimelineDurationMonthsWeeksDays(1, 0, 2); },
         "1 month, 0 weeks and 2 days", "1 mois, 0 semaine et 2 jours"},
        {"monthsWeeksDays(1, 1, 1)", [](P t) { return t.projectTimelineDurationMonthsWeeksDays(1, 1, 1); },
         "1 month, 1 week and 1 day", "1 mois, 1 semaine et 1 jour"},
        {"monthsWeeksDays(2, 2, 0)", [](P t) { return t.projectTimelineDurationMonthsWeeksDays(2, 2, 0); },
         "2 months, 2 weeks and 0 days", "2 mois, 2 semaines et 0 jour"},
        {"monthsWeeksDays(0, 1, 3)", [](P t) { return t.projectTimelineDurationMonthsWeeksDays(0, 1, 3); },
         "0 months, 1 week and 3 days", "0 mois, 1 semaine et 3 jours"},
        {"days(0)", [](P t) { return t.projectTimelineDurationDays(0); }, "0 days", "0 jour"},
        {"days(1)", [](P t) { return t.projectTimelineDurationDays(1); }, "1 day", "1 jour"},
        {"weeks(1)", [](P t) { return t.projectTimelineDurationWeeks(1); }, "1 week", "1 semaine"},
        {"weeks(2)", [](P t) { return t.projectTimelineDurationWeeks(2); }, "2 weeks", "2 semaines"},
        {"weeksDays(1, 3)", [](P t) { return t.projectTimelineDurationWeeksDays(1, 3); }, "1 week and 3 days",
         "1 semaine et 3 jours"},
        {"months(1)", [](P t) { return t.projectTimelineDurationMonths(1); }, "1 month", "1 mois"},
        {"months(3)", [](P t) { return t.projectTimelineDurationMonths(3); }, "3 months", "3 mois"},
        {"monthsDays(12, 5)", [](P t) { return t.projectTimelineDurationMonthsDays(12, 5); }, "12 months and 5 days",
         "12 mois et 5 jours"},
        {"monthsWeeks(1, 2)", [](P t) { return t.projectTimelineDurationMonthsWeeks(1, 2); }, "1 month and 2 weeks",
         "1 mois et 2 semaines"},
        // French "many" (a round million) takes the plural form; numbers are never grouped.
        {"days(1000000)", [](P t) { return t.projectTimelineDurationDays(1'000'000); }, "1000000 days",
         "1000000 jours"},
    });
}

TEST(AppLocalizations, FoundationTextsInBothLanguages)
{
    using C = const CoreTexts&;
    expectTexts(&AppLocalizations::core, {
        {"validatorEmailInvalid", [](C t) { return t.validatorEmailInvalid(); },
         "Please enter a valid email address", "Veuillez saisir une adresse e-mail valide"},
        {"validatorPasswordTooShort", [](C t) { return t.validatorPasswordTooShort(); },
         "Password must be at least 6 characters long", "Le mot de passe doit contenir au moins 6 caractères"},
        {"validatorMinLength", [](C t) { return t.validatorMinLength(10); },
         "The field must have 10 or more characters", "Le champ doit contenir au moins 10 caractères"},
        {"validatorMaxLength", [](C t) { return t.validatorMaxLength(1000); },
         "The field must have not more than 1000 characters", "Le champ ne doit pas dépasser 1000 caractères"},
        {"validatorPasswordsMustMatch", [](C t) { return t.validatorPasswordsMustMatch(); },
         "The Password and Confirm Password must match",
         "Le mot de passe et sa confirmation doivent être identiques"},
        {"dateYesterday", [](C t) { return t.dateYesterday(); }, "Yesterday", "Hier"},
        {"sizeInBytes", [](C t) { return t.sizeInBytes("512,00"); }, "512,00 bytes", "512,00\u00a0octets"},
        {"sizeInKilobytes", [](C t) { return t.sizeInKilobytes("1,00"); }, "1,00 KB", "1,00\u00a0Ko"},
        {"sizeInMegabytes", [](C t) { return t.sizeInMegabytes("3,30"); }, "3,30 MB", "3,30\u00a0Mo"},
        {"sizeInGigabytes", [](C t) { return t.sizeInGigabytes("2,50"); }, "2,50 GB", "2,50\u00a0Go"},
        {"academicLevelUndergraduate", [](C t) { return t.academicLevelUndergraduate(); }, "Undergraduate",
         "Premier cycle"},
        {"academicLevelMasters", [](C t) { return t.academicLevelMasters(); }, "Masters/MD", "Maîtrise/MD"},
        {"academicLevelPhd", [](C t) { return t.academicLevelPhd(); }, "Residency/PhD", "Résidence/Doctorat"},
        {"academicLevelProfessional", [](C t) { return t.academicLevelProfessional(); }, "Professional",
         "Professionnel"},
        {"languageEnglish", [](C t) { return t.languageEnglish(); }, "English", "Anglais"},
        {"languageFrench", [](C t) { return t.languageFrench(); }, "French", "Français"},
        {"notificationNewMessageTitle", [](C t) { return t.notificationNewMessageTitle(); }, "New message",
         "Nouveau message"},
    });
}

} // namespace
} // namespace velmora
