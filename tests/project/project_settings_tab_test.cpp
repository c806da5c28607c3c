// The settings tab of the project screen over the stand-in: each section edited on its own page with
// the wizard's step, what a save sends (only what changed, never blank rows), and the page closed
// before the toast.

#include "features/project/presentation/pages/project_edit_page.h"
#include "features/project/presentation/widgets/project_general_info/p_edit_button.h"
#include "features/project/presentation/widgets/project_general_info/p_general_info.h"
#include "features/project/presentation/widgets/project_setup/p_general_info_setup.h"
#include "features/project/presentation/widgets/project_setup/p_list_setup.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_tab_bar.h"
#include "core/common/widgets/v_text_form_field.h"

#include "accounts/demo_accounts.h"
#include "project_create_bed.h"
#include "project_screen_bed.h"
#include "records/record_store.h"
#include "themed_window.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Drives the settings tab with real clicks, from the project screen to an edit page and back, and
// compares the widgets, the toast and the server's records. The fixture's constructor stores a
// description with markup, starts observing the update route and signs in. A test then calls
// openTab or openEditor, which set the page, tab and editPage pointers that the save helpers rely
// on. Updates seen by the server collect in one vector, so a save that sends nothing leaves it
// empty.
const char* kMarkedDescription = "<p>How does <b>mobile money</b> change the savings of rural households?</p>";
// The text of kMarkedDescription with its tags taken out, which is what the summary editor's field
// is expected to show. Reword both together, or the untouched-summary test fails.
const QString kPlainDescription = QStringLiteral("How does mobile money change the savings of rural households?");

class SettingsTab : public ::testing::Test {
protected:
    SettingsTab()
    {
        window.column->setContentsMargins(0, 0, 0, 0);
        auto& records = bed.standin.server().records();
        // Written straight into the record store before signing in, so the first read of the
        // project already carries the markup and this write does not pass through the observed
        // update route.
        records.write("project.project", {bed.serverProject().at("id").get<standin::RecordId>()},
                      {{"description", kMarkedDescription}});
        // Keeps only the data part of each request, so the tests compare the changed fields and
        // not the rest of the parameters.
        bed.standin.server().routes().observe("project/project-update",
                                              [this](const standin::Json& params) { updates.push_back(params.at("data")); });
        bed.signIn(standin::verifiedDemoAccount());
    }

    // The settings tab of the loaded project.
    PGeneralInfo* openTab()
    {
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion can only be used in a
        // function that returns void. A failure further down is told by the null result.
        EXPECT_TRUE(window.showReady());
        bed.open(window, QStringLiteral("/projects"));
        page = bed.settledOn<ProjectPage>();
        // The settings widget is null until the project has loaded, so a click on the tab before
        // that would have nothing to return.
        if (!page || !waitUntil([&] { return page->settings() != nullptr; })) {
            return nullptr;
        }
        QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRect(ProjectPage::settingsTab).center());
        return page->settings();
    }

    ProjectEditPage* edit(PEditButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        return bed.settledOn<ProjectEditPage>();
    }

    // Opens the tab, then the edit page behind one of its sections' edit buttons; its editor, or null.
    template <class Editor>
    Editor* openEditor(PEditButton* (PGeneralInfo::*section)() const)
    {
        // The section is a pointer to a getter such as &PGeneralInfo::summaryEdit, called on the
        // tab that was just opened. The cast gives null when the page holds another kind of
        // editor, so a test that opens the wrong section stops at its ASSERT_NE.
        tab = openTab();
        editPage = tab ? edit((tab->*section)()) : nullptr;
        return editPage ? qobject_cast<Editor*>(editPage->editor()) : nullptr;
    }

    // Presses the edit page's save and waits until the tab is shown again.
    bool save(ProjectEditPage* shownEditPage)
    {
        QTest::mouseClick(shownEditPage->saveButton(), Qt::LeftButton);
        // Compares addresses: the same ProjectPage object has to come back, not a new one built in
        // its place, since the page and tab pointers go on being used.
        return bed.settledOn<ProjectPage>() == page;
    }

    // Saves, and expects the notice that nothing changed and no update at the server.
    void expectSavedAsNoChange()
    {
        // A fatal assertion here leaves only this helper, not the test that called it, so
        // statements after the call still run.
        ASSERT_TRUE(save(editPage));
        EXPECT_TRUE(toastMessages(window).contains(QStringLiteral("No changes detected!")));
        // An update that must not happen cannot be waited for. Handling the pending events first
        // gives a request already queued its chance to show up in the vector.
        QCoreApplication::processEvents();
        EXPECT_TRUE(updates.empty());
    }

    // Saves, and expects the one update the server received once the tab has reloaded.
    void expectSavedAs(const standin::Json& sent)
    {
        ASSERT_TRUE(save(editPage));
        // Checked before waiting for the toast, because the order matters: the edit page closes
        // first, then come the answer and the reload.
        EXPECT_EQ(bed.shown<ProjectPage>(), page) << "the edit page is closed before the answer";
        ASSERT_TRUE(updatedAndReloaded());
        // Stops here unless there is exactly one update, which also keeps the index below within
        // range.
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0], sent);
    }

    // Waits for the update's answer and the reload after it.
    bool updatedAndReloaded()
    {
        // Both conditions are needed: the toast tells that the update was answered, the refresh
        // flag that the page has finished reading the project again. Tests that look at the page
        // afterwards depend on the second.
        return waitUntil([&] {
            return toastMessages(window).contains(QStringLiteral("Project updated successfully!")) && !page->isRefreshing();
        });
    }

    // Declared before the window, so it is built first and destroyed after it, while the window's
    // widgets may still use its router and server.
    ProjectScreenBed bed;
    ThemedWindow window;
    // This and the next two pointers are borrowed and stay null until openTab or openEditor has
    // set them.
    ProjectPage* page = nullptr;
    PGeneralInfo* tab = nullptr;
    ProjectEditPage* editPage = nullptr;
    std::vector<standin::Json> updates;
};

TEST_F(SettingsTab, ShowsTheSectionsFromTheProject)
{
    tab = openTab();
    ASSERT_NE(tab, nullptr);
    // The tab keeps the markup of the stored description, while the editor behind it shows plain
    // text.
    EXPECT_EQ(tab->description()->description(), QString::fromUtf8(kMarkedDescription));
    QStringList entries;
    for (QLabel* label : tab->findChildren<QLabel*>(QStringLiteral("numberedEntry"))) {
        entries << label->text();
    }
    // Questions and objectives share the object name, so this counts both lists: three objectives
    // and three questions make 6.
    EXPECT_EQ(entries.size(), 6);
    EXPECT_TRUE(entries.contains(QStringLiteral("Which households benefit the most?")));
    EXPECT_EQ(accessibleName(tab->summaryEdit()), QStringLiteral("Edit: Summary"));
}

// The field holds plain text while the stored description has tags, so comparing the two directly
// would find a difference. Opening and saving without typing still has to count as no change.
TEST_F(SettingsTab, AnUntouchedSummaryWithMarkupIsNoChangeAndSendsNothing)
{
    auto* editor = openEditor<PGeneralInfoSetup>(&PGeneralInfo::summaryEdit);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->descriptionField()->text(), kPlainDescription);
    expectSavedAsNoChange();
}

TEST_F(SettingsTab, ADescriptionOnlySaveSendsTheDescriptionAlone)
{
    auto* editor = openEditor<PGeneralInfoSetup>(&PGeneralInfo::summaryEdit);
    ASSERT_NE(editor, nullptr);
    retype(editor->descriptionField()->editor(), QStringLiteral("Savings of rural households with mobile money"));
    // The whole object is compared, so a name sent along with the description would fail the test.
    expectSavedAs({{"description", "Savings of rural households with mobile money"}});
}

TEST_F(SettingsTab, ANameOnlySaveKeepsTheStoredDescriptionWithItsMarkup)
{
    auto* editor = openEditor<PGeneralInfoSetup>(&PGeneralInfo::summaryEdit);
    ASSERT_NE(editor, nullptr);
    retype(editor->nameField()->editor(), QStringLiteral("Mobile money and savings"));
    expectSavedAs({{"name", "Mobile money and savings"}});
    // Had the save sent the editor's plain text too, the tags would be gone from the server's
    // record.
    EXPECT_EQ(bed.serverProject().at("description"), kMarkedDescription);
    EXPECT_EQ(page->project()->name, QStringLiteral("Mobile money and savings"));
}

TEST_F(SettingsTab, AQuestionEditedAndRestoredIsNoChange)
{
    auto* editor = openEditor<PListSetup>(&PGeneralInfo::questionsEdit);
    ASSERT_NE(editor, nullptr);
    // Row 1 is the second question, since rows count from 0. It is changed and then typed back, so
    // what decides is the final text against the stored one, not whether the field was touched.
    QWidget* field = editor->field(1)->editor();
    retype(field, QStringLiteral("Which households lose the most?"));
    retype(field, QStringLiteral("Which households benefit the most?"));
    expectSavedAsNoChange();
}

TEST_F(SettingsTab, BlankRowsAreLeftOutOfTheObjectivesSent)
{
    auto* editor = openEditor<PListSetup>(&PGeneralInfo::objectivesEdit);
    ASSERT_NE(editor, nullptr);
    retype(editor->field(2)->editor(), QStringLiteral("Recommend policies for rural banks"));
    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    ASSERT_EQ(editor->rowCount(), 4);
    // Three spaces and not an empty string, so the row counts as blank only if its text is trimmed
    // first.
    retype(editor->field(3)->editor(), QStringLiteral("   "));
    // One changed objective sends the whole list again: a leading {5, 0, 0} entry, then one entry
    // for each row that is not blank, in row order. The 4 rows here, one of them blank, give 1 + 3
    // = 4 entries.
    expectSavedAs({{"objective_ids",
                    {{5, 0, 0},
                     {0, 0, {{"name", "Measure savings before and after mobile money adoption"}}},
                     {0, 0, {{"name", "Compare households with and without agents nearby"}}},
                     {0, 0, {{"name", "Recommend policies for rural banks"}}}}}});
    QStringList shown;
    // Reads the tab opened before the save, so the new text can only be there if that same widget
    // was filled again by the reload.
    for (QLabel* label : tab->findChildren<QLabel*>(QStringLiteral("numberedEntry"))) {
        shown << label->text();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Recommend policies for rural banks"))) << "the body follows the reload";
}

TEST_F(SettingsTab, AProjectWithoutObjectivesGivesOneEmptyRowThatIsNoChange)
{
    auto& records = bed.standin.server().records();
    std::vector<standin::RecordId> objectives;
    for (const standin::Json& objective : records.all("project.objective")) {
        objectives.push_back(objective.at("id").get<standin::RecordId>());
    }
    // The objectives are removed before the tab is opened, so the project is read without them.
    // The ids are gathered first, so nothing is removed while the loop reads the records.
    records.unlink("project.objective", objectives);
    auto* editor = openEditor<PListSetup>(&PGeneralInfo::objectivesEdit);
    ASSERT_NE(editor, nullptr);
    // The editor shows one row for an empty list, and the save has to treat that single empty row
    // as equal to no objectives.
    EXPECT_EQ(editor->rowCount(), 1);
    expectSavedAsNoChange();
}

TEST_F(SettingsTab, LeavingTheEditorKeepsTheTypedTextsForTheNextOpening)
{
    auto* editor = openEditor<PGeneralInfoSetup>(&PGeneralInfo::summaryEdit);
    ASSERT_NE(editor, nullptr);
    retype(editor->nameField()->editor(), QStringLiteral("A title kept aside"));
    // Goes back without pressing save, so the typed title can only survive on the client. The
    // check at the end confirms that no update was sent.
    bed.router()->pop();
    ASSERT_EQ(bed.settledOn<ProjectPage>(), page);
    // Calls edit directly because the tab is already open; openEditor would load the project
    // screen afresh.
    editPage = edit(tab->summaryEdit());
    ASSERT_NE(editPage, nullptr);
    EXPECT_EQ(qobject_cast<PGeneralInfoSetup*>(editPage->editor())->nameField()->text(), QStringLiteral("A title kept aside"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(updates.empty());
}

TEST(ProjectEditPageAlone, WithoutASaveActionItShowsTheEditorAndNoButton)
{
    ThemedWindow window;
    auto* editor = new QWidget;
    // The empty onSave decides that there is no button, even though a button text is given.
    auto* editPage = window.add(new ProjectEditPage({.title = QStringLiteral("Objectives"), .child = editor,
                                                     .buttonText = QStringLiteral("Save"), .onSave = {}},
                                                    nullptr));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(editPage->saveButton(), nullptr);
    EXPECT_EQ(editPage->editor(), editor);
    EXPECT_TRUE(editor->isVisible());
}

} // namespace
} // namespace velmora::test
