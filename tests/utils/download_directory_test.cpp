/*
 * Checks how an application name becomes one folder name, and how that folder is created under
 * Downloads, with Documents as the fallback. The folder tests share a fixture that points the home
 * at a temporary folder through environment variables. Those variables and the application name
 * belong to the whole process, so the fixture saves them before a test and restores them
 * afterwards. Failures are provoked by putting plain files where folders should go.
 */
#include "core/utils/download_directory.h"

#include "log_capture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

TEST(SanitizeFolderName, MakesOneSafeFolderName)
{
    // Separators, reserved characters and control characters become one underscore each, while
    // outer blanks and trailing dots are dropped: "../.." turns into ".._.." and then ".._". A
    // name with nothing left becomes "Downloads". Device names get an underscore in front in any
    // letter case, also before an extension as in "LPT9.txt", but "CONSOLE" merely begins like one
    // and stays.
    const std::pair<const char*, const char*> cases[] = {
        {"Velmora", "Velmora"},
        {"  My:App  ", "My_App"},
        {"   ", "Downloads"},
        {"", "Downloads"},
        {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {".", "Downloads"},
        {"..", "Downloads"},
        {"...", "Downloads"},
        {"../..", ".._"},
        {"../etc", ".._etc"},
        {"App. . .", "App"},
        {"App\t\n", "App"},
        {"Ap\x01p\x1f", "Ap_p_"},
        {"tab\there", "tab_here"},
        {"CON", "_CON"},
        {"nul", "_nul"},
        {"Com1", "_Com1"},
        {"LPT9.txt", "_LPT9.txt"},
        {"CONSOLE", "CONSOLE"},
        {"Mon Appli é", "Mon Appli é"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(sanitizeFolderName(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
    }
}

// A throwaway home whose downloads and documents folders the platform reports, and an
// application name chosen by the test.
class DownloadDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without its temporary home.
        ASSERT_TRUE(home.isValid());
        // Read before anything is changed. The order must match the list of names in TearDown,
        // which pairs the two by index.
        saved = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DOWNLOAD_DIR"), qgetenv("XDG_DOCUMENTS_DIR")};
        qputenv("HOME", home.path().toUtf8());
        // On Linux, Qt looks in the configuration folder for user-defined locations of Downloads
        // and Documents. Pointing it into the empty home keeps the settings of the person running
        // the tests out of the results.
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
        qunsetenv("XDG_DOWNLOAD_DIR");
        qunsetenv("XDG_DOCUMENTS_DIR");
        savedName = QCoreApplication::applicationName();
    }
    void TearDown() override
    {
        const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DOWNLOAD_DIR", "XDG_DOCUMENTS_DIR"};
        for (std::size_t i = 0; i < saved.size(); ++i) {
            // An unset variable was read as an empty array, so an empty value is restored by
            // removing the variable.
            saved[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
        }
        QCoreApplication::setApplicationName(savedName);
    }

    // Deletes the folder and its contents when the fixture is destroyed, which happens after
    // TearDown. googletest builds a new fixture for each test, so nothing carries over.
    QTemporaryDir home;
    std::array<QByteArray, 4> saved;
    QString savedName;
};

TEST_F(DownloadDirectory, TheAppsFolderInDownloadsIsCreated)
{
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    const Result<QString> folder = getDownloadDirectory();
    ASSERT_TRUE(folder.has_value()) << folder.error().message.toStdString();
    EXPECT_EQ(*folder, home.filePath(QStringLiteral("Downloads/Velmora")));
    EXPECT_TRUE(QDir(*folder).exists());
    // A second call finds the folder in place and must give the same path, not an error.
    EXPECT_EQ(getDownloadDirectory(), folder);
}

TEST_F(DownloadDirectory, TheNameCannotLeaveTheDownloadsFolder)
{
    const QString downloads = home.filePath(QStringLiteral("Downloads"));
    const std::pair<const char*, const char*> cases[] = {
        {"..", "Downloads"},
        {"../../outside", ".._.._outside"},
        {"  My:App  ", "My_App"},
        {"COM1", "_COM1"},
    };
    for (const auto& [appName, folderName] : cases) {
        QCoreApplication::setApplicationName(QString::fromUtf8(appName));
        const Result<QString> folder = getDownloadDirectory();
        ASSERT_TRUE(folder.has_value()) << appName;
        EXPECT_EQ(*folder, downloads + u'/' + QString::fromUtf8(folderName)) << appName;
        // Checks the parent apart from the exact name: whatever the application is called, its
        // folder sits directly in Downloads.
        EXPECT_EQ(QFileInfo(*folder).absolutePath(), downloads) << appName;
    }
}

TEST_F(DownloadDirectory, FallsBackToDocumentsWhenDownloadsCannotBeCreated)
{
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    // A file where the downloads folder should be: nothing can be created inside it.
    QFile blocker(home.filePath(QStringLiteral("Downloads")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // Closing releases the file but leaves it on disk, where it keeps blocking the path.
    blocker.close();

    test::LogCapture log;
    const Result<QString> folder = getDownloadDirectory();
    ASSERT_TRUE(folder.has_value()) << folder.error().message.toStdString();
    // Documents does not exist in the fresh home either, so the fallback has to create both
    // levels.
    EXPECT_EQ(*folder, home.filePath(QStringLiteral("Documents/Velmora")));
    EXPECT_TRUE(QDir(*folder).exists());
    EXPECT_TRUE(log.contains(QStringLiteral("Error getting download directory: "))) << log.lines().join(u'\n').toStdString();
}

TEST_F(DownloadDirectory, FailsWhenNoFolderCanBeCreated)
{
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    // With both places taken by files the fallback fails as well, and the caller must get an error
    // instead of a path. The files outlive the loop, since leaving the scope merely closes them.
    for (const char* blocked : {"Downloads", "Documents"}) {
        QFile blocker(home.filePath(QString::fromUtf8(blocked)));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(getDownloadDirectory().has_value());
}

TEST(EnsureDir, CreatesMissingParentsAndKeepsExistingFolders)
{
    QTemporaryDir root;
    const QString nested = root.filePath(QStringLiteral("a/b/c"));
    // Success carries the path that was asked for, whether the folders were just made or already
    // there.
    EXPECT_EQ(ensureDir(nested), Result<QString>(nested));
    EXPECT_TRUE(QDir(nested).exists());
    EXPECT_EQ(ensureDir(nested), Result<QString>(nested));
}

} // namespace
} // namespace velmora::helpers
