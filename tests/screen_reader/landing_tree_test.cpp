// The real program on the desktop's accessibility bus, in each of its languages: the landing page
// as a screen reader meets it, every control named in the page's language, the consent sentence's
// two addresses read as links.

#include "core/l10n/core_texts.h"
#include "features/auth/l10n/auth_texts.h"
#include "l10n/app_localizations.h"

#include "async.h"
#include "atspi_tree.h"
#include "installed_app.h"
#include "standin_fixture.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace velmora {
namespace {

// The roles a person operates; each must say what it does.
const QStringList kOperatedRoles = {QStringLiteral("push button"), QStringLiteral("toggle button"),
                                    QStringLiteral("link"),        QStringLiteral("check box"),
                                    QStringLiteral("radio button"), QStringLiteral("combo box"),
                                    QStringLiteral("page tab"),    QStringLiteral("text")};

struct Language {
    // Goes into LANGUAGE, picks the expected texts and names the test instance, so it must be a
    // code that both the program and lookupAppLocalizations know.
    const char* code;
    // Goes into the locale variables and needs the encoding suffix, as in fr_FR.UTF-8.
    const char* locale;
};

// GoogleTest finds this through the namespace of Language and uses it to show the parameter;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.code;
}

class LandingTree : public ::testing::TestWithParam<Language> {
protected:
    // Ends the program while every member still exists. The readyRead handler writes to output_,
    // which is destroyed before velmora_, so the process has to be finished before the members go.
    ~LandingTree() override
    {
        velmora_.kill();
        velmora_.waitForFinished();
    }

    // Starts the program signed out, in the language, with its accessibility bridge on as under a
    // running screen reader.
    void start(const Language& language)
    {
        // Written under the same name that TOKEN_VERIFICATION_KEY gives in the configuration
        // below; the two must change together.
        app_.writeConfigFile(QStringLiteral("server_key.pem"), standin_.publicKeyPem());
        app_.writeConfig("RESEARCH_ERP=" + standin_.baseUrl().toString().toUtf8()
                         + "\nMS_DB=" + QByteArray::fromStdString(standin_.databaseName())
                         + "\nTOKEN_VERIFICATION_KEY=server_key.pem\nGOOGLE_DESKTOP_OAUTH_CLIENT_ID=velmora-desktop\n");
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language.code));
        // LC_ALL outranks the other two, so all three get the same locale and no leftover value
        // can pull the program to another language.
        for (const char* variable : {"LANG", "LC_ALL", "LC_MESSAGES"}) {
            environment.insert(QString::fromLatin1(variable), QString::fromLatin1(language.locale));
        }
        // Output is gathered while the program runs, so that a failed landing can print what the
        // program said.
        QObject::connect(&velmora_, &QProcess::readyRead, &velmora_, [this] { output_ += velmora_.readAll(); });
        app_.start(velmora_, /*desktopBus=*/true, QStringLiteral("xcb"), environment);
    }

    test::StandinFixture standin_;
    test::InstalledApp app_;
    QProcess velmora_;
    QByteArray output_;
};

TEST_P(LandingTree, EveryControlIsNamedInThePagesLanguage)
{
    QString why;
    const std::optional<test::AtspiBus> bus = test::AtspiBus::open(why);
    // Skipped before anything is started: a machine without the bus cannot show the tree, which
    // says nothing about the page.
    if (!bus) {
        GTEST_SKIP() << "no accessibility bus here: " << why.toStdString();
    }
    const Language language = GetParam();
    start(language);
    // The expected names come from the application's own texts, so a reworded translation needs no
    // change here.
    const auto texts = lookupAppLocalizations(QString::fromLatin1(language.code));

    const auto named = [](const QList<test::AtspiNode>& tree, const QString& role, const QString& name) {
        return std::any_of(tree.begin(), tree.end(),
                           [&](const test::AtspiNode& node) { return node.role == role && node.name == name; });
    };
    // Declared outside the wait, so the checks below look at the very snapshot in which the e-mail
    // button was found.
    QList<test::AtspiNode> tree;
    const QString email = texts->auth().landingContinueWithEmail();
    // Also stops when the process has ended, so a crash at startup is noticed at once and not
    // after 60 seconds. The assertion then tells the two outcomes apart by asking that the program
    // still runs.
    const bool landed = test::waitUntil(
        [&] {
            tree = bus->showingTreeOf(velmora_.processId());
            return named(tree, QStringLiteral("push button"), email) || velmora_.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(landed && velmora_.state() == QProcess::Running) << output_.toStdString();

    EXPECT_TRUE(named(tree, QStringLiteral("push button"), texts->auth().googleButtonLabel()));
    EXPECT_TRUE(named(tree, QStringLiteral("link"), texts->core().termsOfService()));
    EXPECT_TRUE(named(tree, QStringLiteral("link"), texts->core().termsPrivacyPolicy()));
    // Goes over whatever the page shows, so a control added later is covered without being listed.
    // A name of blanks counts as none, and the trail tells where the object sits.
    for (const test::AtspiNode& node : tree) {
        if (kOperatedRoles.contains(node.role)) {
            EXPECT_FALSE(node.name.trimmed().isEmpty()) << node.trail.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LandingTree,
                         ::testing::Values(Language{"en", "en_US.UTF-8"}, Language{"fr", "fr_FR.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace
} // namespace velmora
