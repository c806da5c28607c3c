/*
 * Follows the app's language from the preferences file through a provider and back. A provider
 * reads the stored code when it is built; changeLanguage then alters just that provider, while
 * changeLocale also writes the store. The full codes come from static functions that need no
 * provider, one of them reading the store directly. The spies are connected after construction, so
 * they count changes and not the load.
 */
#include "core/common/providers/language_provider.h"

#include "log_capture.h"
#include "preferences_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using LanguageProviderTest = test::PreferencesFixture;

TEST_F(LanguageProviderTest, StartsWithTheSavedLanguage)
{
    writeFile("[General]\napp_locale=fr\n");
    const LanguageProvider provider;
    EXPECT_EQ(provider.locale(), "fr");
    EXPECT_EQ(provider.currentLanguage(), "fr");
}

// Setting the language already in use gives no signal. A real change gives one and leaves the file
// at "fr".
TEST_F(LanguageProviderTest, ChangeLanguageSwitchesForTheRunOnly)
{
    writeFile("[General]\napp_locale=fr\n");
    LanguageProvider provider;
    QSignalSpy changed(&provider, &LanguageProvider::changed);

    provider.changeLanguage("fr");
    EXPECT_EQ(changed.count(), 0);

    provider.changeLanguage("en");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(provider.currentLanguage(), "en");
    EXPECT_TRUE(fileContents().contains("app_locale=fr"));
}

TEST_F(LanguageProviderTest, ChangeLocaleSavesAndNotifiesOnlyOnAChange)
{
    writeFile("[General]\napp_locale=en\n");
    LanguageProvider provider;
    QSignalSpy changed(&provider, &LanguageProvider::changed);

    provider.changeLocale("en");
    EXPECT_EQ(changed.count(), 0);

    provider.changeLocale("fr");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(provider.currentLanguage(), "fr");
    EXPECT_TRUE(fileContents().contains("app_locale=fr"));
    // Read from the store and not from the provider, so it shows that the new code was saved.
    EXPECT_EQ(LanguageProvider::savedFullLanguageCode(), std::optional<QString>("fr_FR"));
}

TEST_F(LanguageProviderTest, AFailedSaveIsLoggedAndTheLanguageStillChanges)
{
    Preferences::useFile(unwritableFile());
    LanguageProvider provider;
    // Nothing is stored here, so the starting language depends on the system. Taking the one that
    // differs makes the call a real change in either case.
    const QString other = provider.currentLanguage() == "fr" ? "en" : "fr";
    QSignalSpy changed(&provider, &LanguageProvider::changed);
    test::LogCapture log;

    provider.changeLocale(other);

    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(provider.currentLanguage(), other);
    EXPECT_TRUE(log.contains("Error saving locale: the preferences file"))
        << log.lines().join(QChar(10)).toStdString();
}

// locale() gives the code as stored, currentLanguage() its present form: "iw" reads as "he".
// Changes are compared in the present form, so asking for "he" is no change.
TEST_F(LanguageProviderTest, DeprecatedCodesReadInTheirCanonicalForm)
{
    writeFile("[General]\napp_locale=iw\n");
    LanguageProvider provider;
    EXPECT_EQ(provider.locale(), "iw");
    EXPECT_EQ(provider.currentLanguage(), "he");
    QSignalSpy changed(&provider, &LanguageProvider::changed);
    provider.changeLanguage("he");
    EXPECT_EQ(changed.count(), 0);
}

TEST(LanguageProvider, FullLanguageCodesExistForEnglishAndFrenchOnly)
{
    EXPECT_EQ(LanguageProvider::getFullLanguageCode(u"en"), std::optional<QString>("en_GB"));
    EXPECT_EQ(LanguageProvider::getFullLanguageCode(u"fr"), std::optional<QString>("fr_FR"));
    // The code has to match exactly: neither capitals nor a code that is already full are
    // accepted.
    for (const char16_t* other : {u"de", u"", u"en_GB", u"FR"}) {
        EXPECT_EQ(LanguageProvider::getFullLanguageCode(other), std::nullopt)
            << QString::fromUtf16(other).toStdString();
    }
}

TEST_F(LanguageProviderTest, SavedFullLanguageCodeReadsTheStoredPreference)
{
    struct Case {
        QByteArray ini;
        std::optional<QString> expected;
    };
    int index = 0;
    // A stored language without a full code gives nothing, just like an absent one. The comma in
    // the last case makes a value that is not a single text, and that gives nothing either.
    for (const Case& c : {Case{"", std::nullopt}, Case{"[General]\napp_locale=en\n", "en_GB"},
                          Case{"[General]\napp_locale=fr\n", "fr_FR"},
                          Case{"[General]\napp_locale=de\n", std::nullopt},
                          Case{"[General]\napp_locale=en, fr\n", std::nullopt}}) {
        // A new file for each case: the store caches what it read per file name.
        const QString path = file() + QString::number(++index);
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.ini);
        }
        Preferences::useFile(path);
        EXPECT_EQ(LanguageProvider::savedFullLanguageCode(), c.expected) << c.ini.toStdString();
    }
}

} // namespace
} // namespace velmora
