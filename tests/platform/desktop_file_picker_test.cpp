/*
 * Drives the desktop file picker through the QFileDialog it opens over a shown window, and checks
 * what the choice gives back. Each dialog test starts pickFiles() without awaiting it, finds the
 * dialog, inspects or sets it, ends it by accepting, rejecting or destroying the window, and only
 * then awaits the choice. Awaiting first would wait on a dialog that nobody answers. The filter
 * text is checked apart, without a window.
 */
#include "core/platform/desktop/desktop_file_picker.h"

#include "async.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace velmora {
namespace {

// The file dialog the picker opened over `window`, once it is shown.
QFileDialog* shownDialog(QWidget* window)
{
    // The dialog is looked up among the window's children until it is visible. Callers check for
    // null before using it, as the wait can run out.
    QFileDialog* found = nullptr;
    test::waitUntil([&] {
        found = window->findChild<QFileDialog*>();
        return found && found->isVisible();
    });
    return found;
}

class DesktopFilePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"first.png", "second.jpg"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("picture");
        }
        window->resize(600, 400);
        window->show();
    }

    QTemporaryDir folder;
    // Held by pointer so that a test can destroy the window while the dialog is open.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    DesktopFilePicker picker;
};

TEST(DesktopFilePickerFilter, OffersTheExtensionsUnderTheirName)
{
    struct Case {
        FilePickerRequest request;
        QString filter;
    };
    // The name wraps the patterns; without it the patterns stand alone, and a name without
    // extensions gives no filter at all.
    const std::vector<Case> cases = {
        {{.filterName = "Images", .extensions = {"jpg", "png"}}, "Images (*.jpg *.png)"},
        {{.extensions = {"pdf"}}, "*.pdf"},
        {{.filterName = "Anything"}, ""},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(DesktopFilePicker::nameFilter(item.request), item.filter) << item.filter.toStdString();
    }
}

TEST_F(DesktopFilePickerTest, GivesTheChosenFileAsAnAbsolutePath)
{
    auto choice = picker.pickFiles(window.get(), {.title = "Choose", .filterName = "Images", .extensions = {"png"}});
    QFileDialog* dialog = shownDialog(window.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Choose");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Images (*.png)"});
    dialog->setDirectory(folder.path());
    dialog->selectFile(folder.filePath("first.png"));
    // Accepting is what the dialog's Open button does.
    QMetaObject::invokeMethod(dialog, "accept");

    EXPECT_EQ(test::await(std::move(choice)), QStringList{folder.filePath("first.png")});
}

TEST_F(DesktopFilePickerTest, OffersSeveralFilesWhenAskedTo)
{
    auto choice = picker.pickFiles(window.get(), {.allowMultiple = true});
    QFileDialog* dialog = shownDialog(window.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    dialog->reject();
    EXPECT_TRUE(test::await(std::move(choice)).isEmpty());
}

TEST_F(DesktopFilePickerTest, ACancelGivesNothing)
{
    auto choice = picker.pickFiles(window.get(), {});
    QFileDialog* dialog = shownDialog(window.get());
    ASSERT_NE(dialog, nullptr);
    dialog->reject();

    EXPECT_TRUE(test::await(std::move(choice)).isEmpty());
    // The dialog does not outlive the choice.
    EXPECT_TRUE(test::waitUntil([&] { return window->findChild<QFileDialog*>() == nullptr; }));
}

TEST_F(DesktopFilePickerTest, AWindowClosedUnderTheDialogEndsTheChoiceWithNothing)
{
    auto choice = picker.pickFiles(window.get(), {});
    ASSERT_NE(shownDialog(window.get()), nullptr);
    // Destroying the window takes its child dialog with it while the choice is pending. The choice
    // must still finish, with an empty list, or the await would have nothing to end it.
    window.reset();

    EXPECT_TRUE(test::await(std::move(choice)).isEmpty());
}

} // namespace
} // namespace velmora
