/*
 * Checks how the theme provider loads, changes and saves its mode through the preferences store.
 * The provider loads on construction, so each test selects or writes the file first and makes the
 * provider afterwards. A missing or unreadable value leaves Dark, while a text that names no mode
 * gives System. Setting a mode changes it in memory even if saving fails, but the changed signal
 * follows only a successful save.
 */
#include "core/common/providers/theme_provider.h"

#include "log_capture.h"
#include "preferences_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using ThemeProviderTest = test::PreferencesFixture;

TEST_F(ThemeProviderTest, ReadsTheStoredModeAndTakesSystemForAnUnknownText)
{
    struct Case {
        QByteArray ini;
        ThemeMode expected;
    };
    int index = 0;
    for (const Case& c : {
             // An empty file has no theme_mode key, hence Dark. In the last case the key is
             // present with an empty text, which counts as unknown and gives System.
             Case{"", ThemeMode::Dark},
             Case{"[General]\ntheme_mode=ThemeMode.system\n", ThemeMode::System},
             Case{"[General]\ntheme_mode=ThemeMode.light\n", ThemeMode::Light},
             Case{"[General]\ntheme_mode=ThemeMode.dark\n", ThemeMode::Dark},
             Case{"[General]\ntheme_mode=dark\n", ThemeMode::System},
             Case{"[General]\ntheme_mode=ThemeMode.Dark\n", ThemeMode::System},
             Case{"[General]\ntheme_mode=\n", ThemeMode::System},
         }) {
        // Each case gets its own path, preferences.ini1 to preferences.ini7, so nothing read for
        // one case can affect the next.
        const QString path = file() + QString::number(++index);
        {
            // The block closes the file, and so flushes it, before the provider reads it.
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.ini);
        }
        Preferences::useFile(path);
        EXPECT_EQ(ThemeProvider().themeMode(), c.expected) << c.ini.toStdString();
    }
}

TEST_F(ThemeProviderTest, AValueThatIsNotATextIsLoggedAndKeepsDark)
{
    writeFile("[General]\ntheme_mode=ThemeMode.light, ThemeMode.dark\n");
    // Must be in place before the provider is constructed, since loading is what logs the error.
    test::LogCapture log;
    const ThemeProvider provider;
    EXPECT_EQ(provider.themeMode(), ThemeMode::Dark);
    EXPECT_TRUE(log.contains("Error loading theme mode: \"theme_mode\" does not hold a text"))
        << log.lines().join(QChar(10)).toStdString();
}

TEST_F(ThemeProviderTest, SetThemeModeSavesThenNotifies)
{
    ThemeProvider provider;
    QSignalSpy changed(&provider, &ThemeProvider::changed);
    provider.setThemeMode(ThemeMode::Light);
    EXPECT_EQ(provider.themeMode(), ThemeMode::Light);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(fileContents().contains("theme_mode=ThemeMode.light"));
}

TEST_F(ThemeProviderTest, AFailedSaveKeepsTheModeButNotifiesNobody)
{
    Preferences::useFile(unwritableFile());
    ThemeProvider provider;
    QSignalSpy changed(&provider, &ThemeProvider::changed);
    test::LogCapture log;

    // System differs from the Dark that the provider starts with, so the check below shows that
    // the new mode was really taken.
    provider.setThemeMode(ThemeMode::System);

    EXPECT_EQ(provider.themeMode(), ThemeMode::System);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(log.contains("Error saving theme mode: the preferences file"))
        << log.lines().join(QChar(10)).toStdString();
}

TEST(ThemeMode, StoredNames)
{
    // These strings are the file format: if one changed, files already holding the old text would
    // load as System.
    EXPECT_EQ(themeModeName(ThemeMode::System), "ThemeMode.system");
    EXPECT_EQ(themeModeName(ThemeMode::Light), "ThemeMode.light");
    EXPECT_EQ(themeModeName(ThemeMode::Dark), "ThemeMode.dark");
}

} // namespace
} // namespace velmora
