// Opening local files: documents and pictures open with their application; programs, scripts and
// shortcuts never do, whatever they are called: their folder is shown instead.

#include "core/platform/desktop/desktop_file_launcher.h"
#include "core/utils/open_local_file.h"
#include "dependency_injection/service_locator.h"
#include "fakes/recording_file_launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace velmora::helpers {
namespace {

// Gives each test its own temporary folder and a recording launcher in the service locator, so
// openLocalFile works on real files while nothing is started.
class OpenLocalFile : public ::testing::Test {
protected:
    void SetUp() override { sl().registerSingleton<FileLauncher>(launcher); }
    void TearDown() override { sl().reset(); }

    // Creates the file in the temporary folder and returns its path. The executable bit is added
    // to the permissions the file already has, so it stays readable for the content check.
    QString write(const QString& name, const QByteArray& content, bool executable = false)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (executable) {
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        }
        return path;
    }

    QTemporaryDir folder;
    std::shared_ptr<test::RecordingFileLauncher> launcher = std::make_shared<test::RecordingFileLauncher>();
};

const QByteArray kPdf = "%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n";
// The literal is split after "\x7f" because the E of "ELF" is a hex digit and would be read as
// part of the escape. The length of 7 counts the bytes before the zero padding: one, three letters
// and three more.
const QByteArray kElf = QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(64, '\0');

TEST_F(OpenLocalFile, DocumentsAndPicturesOpenWithTheirApplication)
{
    // "Report.PDF" also shows that the case of the extension does not matter.
    for (const auto& [name, content] : std::vector<std::pair<QString, QByteArray>>{
             {QStringLiteral("Report.PDF"), kPdf},
             {QStringLiteral("notes.txt"), "plain words"},
             {QStringLiteral("table.csv"), "a,b\n1,2\n"},
             {QStringLiteral("Thesis.docx"), "PK\x03\x04"},
             {QStringLiteral("slides.pptx"), "PK\x03\x04"},
             {QStringLiteral("photo.jpg"), "\xFF\xD8\xFF\xE0"},
         }) {
        const QString path = write(name, content);
        EXPECT_EQ(openLocalFile(path), OpenedAs::File) << name.toStdString();
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(launcher->opened.isEmpty());
        // The launcher receives the canonical path, so the expected one is resolved too: the
        // temporary folder may itself lie behind a link.
        EXPECT_EQ(launcher->opened.back(), QFileInfo(path).canonicalFilePath()) << name.toStdString();
    }
}

TEST_F(OpenLocalFile, ProgramsAndScriptsAreShownInTheirFolder)
{
    const QString canonicalFolder = QFileInfo(folder.path()).canonicalFilePath();
    // The last three rows carry extensions that open in the test above, so the extension cannot
    // decide. "runnable.pdf" even has the same bytes as "Report.PDF" there, which leaves the
    // executable bit as the reason to refuse it.
    const std::vector<std::tuple<QString, QByteArray, bool>> refused = {
        {QStringLiteral("setup.exe"), "MZ\x90\x00", false},
        {QStringLiteral("install.sh"), "#!/bin/sh\necho hi\n", true},
        {QStringLiteral("launcher.desktop"), "[Desktop Entry]\nType=Application\nExec=sh\n", false},
        {QStringLiteral("page.html"), "<script>alert(1)</script>", false},
        {QStringLiteral("picture.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", false},
        {QStringLiteral("macros.docm"), "PK\x03\x04", false},
        {QStringLiteral("no extension"), "words", false},
        // Named as a document, but a program inside or by its permissions.
        {QStringLiteral("invoice.pdf"), kElf, false},
        {QStringLiteral("script.txt"), "#!/bin/sh\nrm -rf ~\n", false},
        {QStringLiteral("runnable.pdf"), kPdf, true},
    };
    for (const auto& [name, content, executable] : refused) {
        // Emptied for each row, so the comparison below proves that this call opened the folder
        // once and never the file.
        launcher->opened.clear();
        const QString path = write(name, content, executable);
        EXPECT_EQ(openLocalFile(path), OpenedAs::Folder) << name.toStdString();
        EXPECT_EQ(launcher->opened, QStringList{canonicalFolder}) << name.toStdString();
        EXPECT_FALSE(isSafeToOpen(path)) << name.toStdString();
    }
}

TEST_F(OpenLocalFile, ALinkIsJudgedByTheFileItReaches)
{
    const QString script = write(QStringLiteral("install.sh"), "#!/bin/sh\n", true);
    // The link has a name that would open, while its target is an executable script. Both lie in
    // the same folder, so the expected folder is the same for either.
    const QString link = folder.filePath(QStringLiteral("paper.pdf"));
    ASSERT_TRUE(QFile::link(script, link));
    EXPECT_EQ(openLocalFile(link), OpenedAs::Folder);
    EXPECT_EQ(launcher->opened, QStringList{QFileInfo(folder.path()).canonicalFilePath()});
}

TEST_F(OpenLocalFile, AMissingFileOrAFolderOpensNothing)
{
    EXPECT_EQ(openLocalFile(folder.filePath(QStringLiteral("gone.pdf"))), OpenedAs::Nothing);
    // An existing folder gives Nothing, unlike a refused file, whose folder is shown.
    EXPECT_EQ(openLocalFile(folder.path()), OpenedAs::Nothing);
    EXPECT_EQ(openLocalFile(QString()), OpenedAs::Nothing);
    EXPECT_TRUE(launcher->opened.isEmpty());
}

TEST_F(OpenLocalFile, APlatformRefusalReachesNoCaller)
{
    launcher->accept = false;
    const QString path = write(QStringLiteral("paper.pdf"), kPdf);
    // The result tells what was handed to the launcher, not whether the platform took it: it stays
    // File although the launcher is set to refuse.
    EXPECT_EQ(openLocalFile(path), OpenedAs::File);
    EXPECT_EQ(launcher->opened.size(), 1);
}

// The desktop launcher hands a file address to the desktop services; a handler registered for
// "file" stands in for the desktop here, so nothing is started.
class FileAddressRecorder : public QObject {
    Q_OBJECT
public slots:
    // Has to be a slot, since setUrlHandler is given only the name "open" and Qt calls it through
    // the meta-object.
    void open(const QUrl& url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

TEST(DesktopFileLauncher, HandsTheFileAddressToTheDesktop)
{
    FileAddressRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    DesktopFileLauncher launcher;
    EXPECT_TRUE(launcher.openPath(QStringLiteral("/tmp/downloads/Report (1).pdf")));
    // The handler is registered for the whole process and points to a local object, so it is
    // removed before the assertion below can leave the test early.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(recorder.opened.size(), 1);
    // The space and the brackets in the name show that the path is converted as a local file, not
    // parsed as address text.
    EXPECT_EQ(recorder.opened.front(), QUrl::fromLocalFile(QStringLiteral("/tmp/downloads/Report (1).pdf")));
    EXPECT_TRUE(recorder.opened.front().isLocalFile());
}

} // namespace
} // namespace velmora::helpers

#include "open_local_file_test.moc"
