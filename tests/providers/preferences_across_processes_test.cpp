// The preferences a process saves are what the next process starts with. Each run is a new
// process (preferences_probe) over the same file, in an operating system set to German.

#include "preferences_fixture.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Values = QMap<QString, QString>;

// Each run() starts a process with nothing in memory from the one before, so what it reports can
// only come from the file, its arguments or the German environment.
class PreferencesAcrossProcesses : public test::PreferencesFixture {
protected:
    // Runs the probe over the fixture's file and returns what its providers held at the end.
    Values run(const QStringList& arguments = {}) const
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LANGUAGE would be preferred to the locale variables when the interface language is
        // chosen, so a value left by the developer's machine has to go. LC_ALL then outranks the
        // single categories and LANG.
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        probe.setProcessEnvironment(environment);
        // The path of the probe is set when the test is built. The fixture's file goes first,
        // followed by the command and its value.
        probe.start(QStringLiteral(PREFERENCES_PROBE), QStringList{file()} + arguments);
        // A probe that does not finish within 20 seconds or exits with an error fails the test
        // here, with its error output. The empty map returned then differs from the full set of
        // values a caller expects.
        if (!probe.waitForFinished(20'000) || probe.exitCode() != 0) {
            ADD_FAILURE() << "probe failed: " << probe.readAllStandardError().toStdString();
            return {};
        }
        Values values;
        for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
            // The line is cut at its first equals sign, so a value may hold others. Lines without
            // one, or with nothing before it, are passed over.
            const qsizetype equals = line.indexOf('=');
            if (equals > 0) {
                values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
            }
        }
        return values;
    }
};

// The values of a run over an empty file, with the given ones put in their place. Since the whole
// map is compared, a case also shows that the settings it does not name stayed as they were.
Values defaults(Values changes)
{
    Values values{{"locale", "de"},
                  {"currentLanguage", "de"},
                  {"savedFullLanguageCode", "none"},
                  {"themeMode", "ThemeMode.dark"},
                  {"notificationEnabled", "true"}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        values.insert(it.key(), it.value());
    }
    return values;
}

TEST_F(PreferencesAcrossProcesses, StoredValuesAreReadByANewProcess)
{
    struct Case {
        const char* name;
        QByteArray ini;
        Values expected;
    };
    // What cannot be used falls back differently. A theme text that is not known becomes the
    // system theme, while a theme that is no text becomes dark. For "es" the code is kept but has
    // no full form, so "none" stays.
    const std::vector<Case> cases{
        {"nothing stored: the system's German, dark, notifications on", "", defaults({})},
        {"French", "app_locale=fr",
         defaults({{"locale", "fr"}, {"currentLanguage", "fr"}, {"savedFullLanguageCode", "fr_FR"}})},
        {"English", "app_locale=en",
         defaults({{"locale", "en"}, {"currentLanguage", "en"}, {"savedFullLanguageCode", "en_GB"}})},
        {"a language without tables is kept as stored", "app_locale=es",
         defaults({{"locale", "es"}, {"currentLanguage", "es"}})},
        {"a deprecated code reads canonical", "app_locale=iw", defaults({{"locale", "iw"}, {"currentLanguage", "he"}})},
        {"a language that is not a text: the system's", "app_locale=en, fr", defaults({})},
        {"system theme", "theme_mode=ThemeMode.system", defaults({{"themeMode", "ThemeMode.system"}})},
        {"light theme", "theme_mode=ThemeMode.light", defaults({{"themeMode", "ThemeMode.light"}})},
        {"dark theme", "theme_mode=ThemeMode.dark", defaults({})},
        {"\"dark\" without its prefix: system", "theme_mode=dark", defaults({{"themeMode", "ThemeMode.system"}})},
        {"a theme that is not a text: dark", "theme_mode=ThemeMode.light, ThemeMode.dark", defaults({})},
        {"notifications on", "notification_enabled=true", defaults({})},
        {"notifications off", "notification_enabled=false", defaults({{"notificationEnabled", "false"}})},
        {"notifications neither on nor off: on", "notification_enabled=yes", defaults({})},
    };
    for (const Case& c : cases) {
        // The same file can be rewritten for each case, as the reading is done by a new process
        // with no cache from the last.
        writeFile("[General]\n" + c.ini + "\n");
        EXPECT_EQ(run(), c.expected) << c.name;
    }
}

// The runs build on each other through the file, so their order matters: each plain run() reads
// what the run before it left behind.
TEST_F(PreferencesAcrossProcesses, ChangesSavedByOneProcessAreReadByTheNext)
{
    EXPECT_EQ(run({"changeLocale", "fr"}),
              defaults({{"locale", "fr"}, {"currentLanguage", "fr"}, {"savedFullLanguageCode", "fr_FR"}}));
    EXPECT_EQ(run(), defaults({{"locale", "fr"}, {"currentLanguage", "fr"}, {"savedFullLanguageCode", "fr_FR"}}));

    // A language chosen for the run only is gone in the next process.
    EXPECT_EQ(run({"changeLanguage", "en"}),
              defaults({{"locale", "en"}, {"currentLanguage", "en"}, {"savedFullLanguageCode", "fr_FR"}}));
    EXPECT_EQ(run(), defaults({{"locale", "fr"}, {"currentLanguage", "fr"}, {"savedFullLanguageCode", "fr_FR"}}));

    // Dark is also the default, so it comes last: read after a stored "system", it shows that the
    // old value was replaced.
    for (const char* mode : {"ThemeMode.light", "ThemeMode.system", "ThemeMode.dark"}) {
        run({"setThemeMode", mode});
        EXPECT_EQ(run().value("themeMode"), mode);
    }

    // The system refuses notifications: the preference turns off and stays off in the next process.
    EXPECT_EQ(run({"--deny"}).value("notificationEnabled"), "false");
    // Run without --deny, so the system no longer refuses and the false can only come from the
    // file.
    EXPECT_EQ(run().value("notificationEnabled"), "false");
}

} // namespace
} // namespace velmora
