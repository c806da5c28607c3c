/*
 * Checks the preferences store against real INI files: what it reads from prepared contents, what
 * its writes leave on disk, and how failures come back. Each test either writes a file through the
 * fixture before opening the store, or opens the store first and inspects the file afterwards.
 * Reads return a result around an optional, so a missing key, a stored value and an error are
 * three distinct outcomes.
 */
#include "core/common/providers/preferences.h"

#include "preferences_fixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using PreferencesStore = test::PreferencesFixture;

TEST_F(PreferencesStore, ReadsTextsAndRefusesOtherKinds)
{
    writeFile("[General]\n"
              "app_locale=fr\n"
              "theme_mode=ThemeMode.light\n"
              "listed=en, fr\n");
    // The comma in "listed" makes QSettings read a list of two strings instead of one, which is
    // why text() refuses it.
    const auto store = Preferences::open();
    EXPECT_EQ(store->text("app_locale").value(), std::optional<QString>("fr"));
    EXPECT_EQ(store->text("theme_mode").value(), std::optional<QString>("ThemeMode.light"));
    // An absent key is a success holding an empty optional, not an error.
    EXPECT_EQ(store->text("absent").value(), std::optional<QString>());
    const auto listed = store->text("listed");
    ASSERT_FALSE(listed.has_value());
    EXPECT_EQ(listed.error().message, "\"listed\" does not hold a text");
}

TEST_F(PreferencesStore, ReadsFlagsOnlyWhenTheyAreTrueOrFalse)
{
    writeFile("[General]\n"
              "on=true\n"
              "off=false\n"
              "yes=yes\n"
              "one=1\n"
              "empty=\n");
    const auto store = Preferences::open();
    EXPECT_EQ(store->flag("on").value(), std::optional<bool>(true));
    EXPECT_EQ(store->flag("off").value(), std::optional<bool>(false));
    EXPECT_EQ(store->flag("absent").value(), std::optional<bool>());
    // These keys exist but hold neither "true" nor "false", so they must give an error instead of
    // passing for absent or being converted, as 1 might be.
    for (const char* key : {"yes", "one", "empty"}) {
        const auto read = store->flag(QString::fromLatin1(key));
        ASSERT_FALSE(read.has_value()) << key;
        EXPECT_EQ(read.error().message, QStringLiteral("\"%1\" does not hold a flag").arg(key));
    }
}

TEST_F(PreferencesStore, WritesReachTheFileAtOnce)
{
    const auto store = Preferences::open();
    ASSERT_TRUE(store->setText("app_locale", "fr"));
    ASSERT_TRUE(store->setFlag("notification_enabled", false));
    // The store is still alive here, so the file is read before its destructor could write
    // anything out.
    const QByteArray written = fileContents();
    EXPECT_TRUE(written.contains("app_locale=fr")) << written.toStdString();
    EXPECT_TRUE(written.contains("notification_enabled=false")) << written.toStdString();
}

TEST_F(PreferencesStore, AFileThatCannotBeWrittenOrParsedIsAFailureNotACrash)
{
    Preferences::useFile(unwritableFile());
    const auto unwritable = Preferences::open();
    const auto written = unwritable->setText("app_locale", "fr");
    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(written.error().message.contains("cannot be written")) << written.error().message.toStdString();

    Preferences::useFile(file());
    // The section header lacks its closing bracket. Opening the store still works; the failure
    // arrives with the first read.
    writeFile("[General\napp_locale=fr\n");
    const auto garbled = Preferences::open()->text("app_locale");
    ASSERT_FALSE(garbled.has_value());
    EXPECT_TRUE(garbled.error().message.contains("is not a settings file")) << garbled.error().message.toStdString();
}

} // namespace
} // namespace velmora
