// The academic step on its own: what it shows for the wizard's values, its sheets, and what it
// reports back.

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_loader.h"
#include "features/auth/presentation/widgets/profile/academic_background.h"
#include "features/auth/presentation/widgets/profile/academic_choices.h"
#include "features/auth/presentation/widgets/profile/choice_sheet.h"
#include "features/auth/presentation/widgets/profile/search_field.h"
#include "features/auth/presentation/widgets/profile/selector_box.h"

#include "async.h"
#include "profile_wizard.h"
#include "themed_window.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The slug defaults to empty, so a program gets special treatment in the sort only when a test
// passes one. Names go through fromUtf8, which keeps accented literals such as "Écologie" intact.
AcademicProgram program(qint64 id, const char* name, const char* slug = "")
{
    return {.id = id, .name = QString::fromUtf8(name), .slug = QString::fromUtf8(slug)};
}

// The names and codes are chosen to tell the two apart in a search: "ng", "cm" and "de" are codes
// here, yet none of them occurs inside a name, while "ger" sits inside four of the five names.
std::vector<Country> someCountries()
{
    return {{.id = 1, .name = QStringLiteral("Algeria"), .code = QStringLiteral("DZ")},
            {.id = 2, .name = QStringLiteral("Cameroon"), .code = QStringLiteral("CM")},
            {.id = 3, .name = QStringLiteral("Germany"), .code = QStringLiteral("DE")},
            {.id = 4, .name = QStringLiteral("Niger"), .code = QStringLiteral("NE")},
            {.id = 5, .name = QStringLiteral("Nigeria"), .code = QStringLiteral("NG")}};
}

// Keeps the order of the rows, so comparing the result with a list checks the sorting and the
// filtering at once.
QStringList titlesOf(const std::vector<ChoiceRow*>& rows)
{
    QStringList titles;
    for (const ChoiceRow* row : rows) {
        titles << row->text();
    }
    return titles;
}

// Puts one academic step in a themed window and records what it reports. A test plays the wizard:
// it pushes values and lists in through the setters, clicks boxes and rows, then reads the boxes
// and `reported`. The wizard's half of the loop is absent, so a reported value does not come back
// through setValues unless the test sends it.
class AcademicStep : public ::testing::Test {
protected:
    explicit AcademicStep(const QString& language = QStringLiteral("en")) : window(Brightness::light, language)
    {
        // The step is made in the constructor's body, when every member already exists, so the
        // callback may append to `reported` from the first moment even though that member is
        // declared last.
        step = window.add(new AcademicBackground([this](ProfileField field, const ProfileValue& value) {
            reported.emplace_back(field, value);
        }));
    }

    // Visibility checks depend on this: Qt calls a widget visible only when its ancestors are
    // shown too. A fatal failure in SetUp keeps the test's body from running.
    void SetUp() override { ASSERT_TRUE(window.showReady()); }

    // The sheet opened by a click on the box, once it is shown.
    static ChoiceSheet* openSheet(SelectorBox* box)
    {
        // An ASSERT cannot stand in a function that returns a value, so a missing sheet is only
        // recorded here and null is returned. A caller that goes on to use the sheet asserts on it
        // again.
        ChoiceSheet* sheet = openChoiceSheet(box);
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }

    // Clears the editor first because keyClicks adds to what is there: "GER" typed after "ger"
    // would otherwise search for "gerGER". The keys are delivered synchronously, so the rows can
    // be read straight afterwards.
    void search(ChoiceSheet* sheet, const QString& text)
    {
        sheet->searchField()->editor()->clear();
        QTest::keyClicks(sheet->searchField()->editor(), text);
    }

    // Waits until no overlay under the window is visible. A hidden overlay that still exists
    // counts as closed, and so does having none at all, so this says something only after a sheet
    // was seen open.
    bool sheetClosed()
    {
        return waitUntil([this] {
            const auto overlays = window.findChildren<PresenterOverlay*>();
            return std::none_of(overlays.begin(), overlays.end(), [](PresenterOverlay* o) { return o->isVisible(); });
        });
    }

    ThemedWindow window;
    AcademicBackground* step;
    // Reports in the order they came. The step can also report without a click, as when it
    // confirms a country code, so tests that click look at back() and not at the size.
    std::vector<std::pair<ProfileField, ProfileValue>> reported;
};

TEST(AcademicChoices, ProgramsSortWithOtherLastThenByLowerCasedName)
{
    // Lower-cased, the keys run art, biology, zoology. By raw character code "Zoology" would come
    // before "biology", since capitals have the smaller codes. "Other sciences" would stand before
    // "Zoology" by name; its slug "other" sends it to the end.
    const std::vector<AcademicProgram> programs = {program(1, "Zoology"), program(2, "Other sciences", "other"),
                                                   program(3, "biology"), program(4, "Art")};
    EXPECT_EQ(getSortedPrograms(programs), QStringList({"Art", "biology", "Zoology", "Other sciences"}));
    // Lower-cased, É becomes é, code 233, which is above z at 122, so the accented name lands
    // after "Zoology". A language's collation would place it near E.
    EXPECT_EQ(getSortedPrograms({program(1, "Écologie"), program(2, "Zoology")}), QStringList({"Zoology", "Écologie"}))
        << "compared by character code, not by a language's collation";
    // The filter ignores case and keeps the order it is given. A null query, as in the next check,
    // lets every name through.
    EXPECT_EQ(namesMatching(getSortedPrograms(programs), QStringLiteral("BIO")), QStringList{"biology"});
    EXPECT_EQ(namesMatching({"Art", "Law"}, QString()), QStringList({"Art", "Law"}));
}

TEST_F(AcademicStep, TheDefaultCountryShowsItsFlagBeforeTheListAndItsNameAfter)
{
    // The code arrives before any list of countries. The flag needs only the code, but the name
    // has to be looked up, so the box keeps its prompt and nothing is reported yet.
    step->setValues({.countryCode = QStringLiteral("CM"), .isProfessional = true});
    VCountryFlag* flag = step->countryBox()->leadingFlag();
    ASSERT_NE(flag, nullptr) << "a set code shows its flag";
    EXPECT_EQ(flag->code(), "cm");
    EXPECT_EQ(step->countryBox()->text(), "Select your country");
    EXPECT_TRUE(reported.empty());

    // The list's arrival resolves the code already held: "CM" finds "Cameroon", the box counts as
    // chosen, and the code is reported once.
    step->setCountries(someCountries());
    EXPECT_EQ(step->countryBox()->text(), "Cameroon");
    EXPECT_TRUE(step->countryBox()->isChosen());
    ASSERT_EQ(reported.size(), 1U) << "a code the list knows is confirmed to the wizard";
    EXPECT_EQ(reported[0].first, ProfileField::countryCode);
    EXPECT_EQ(std::get<QString>(reported[0].second), "CM");

    // Each setValues replaces the earlier values as a whole. Leaving out countryCode therefore
    // clears the country, although the list is still loaded.
    step->setValues({.isProfessional = true});
    EXPECT_EQ(step->countryBox()->leadingFlag(), nullptr);
    EXPECT_EQ(step->countryBox()->leadingIcon(), "public") << "no code: the globe";
    EXPECT_FALSE(step->countryBox()->isChosen());
}

TEST_F(AcademicStep, AScreenReaderMeetsTheBoxesInTheOrderTheyAreDrawn)
{
    step->setCountries(someCountries());
    step->setValues({.countryCode = QStringLiteral("CM"), .isProfessional = false});
    const std::vector<QObject*> drawn = {step->countryBox(), step->programBox(), step->levelBox()};
    // Layout changes wait in the event queue as LayoutRequest events. Delivering them now makes
    // the positions compared below the final ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_TRUE(step->levelBox()->isVisible()) << "a student's step";
    // Confirms that `drawn` really runs from top to bottom before it serves as the expected order.
    // Positions are mapped to the step, so they compare correctly whatever parent each box has.
    ASSERT_LT(step->countryBox()->mapTo(step, QPoint()).y(), step->programBox()->mapTo(step, QPoint()).y());
    ASSERT_LT(step->programBox()->mapTo(step, QPoint()).y(), step->levelBox()->mapTo(step, QPoint()).y());

    std::vector<QObject*> read;
    // Walks the accessibility tree depth first, noting a box before going into its children. The
    // lambda is held in a std::function because it calls itself by name. An interface may return
    // no child for an index, hence the null checks.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* at) {
        for (int i = 0; i < at->childCount(); ++i) {
            QAccessibleInterface* child = at->child(i);
            if (child && std::find(drawn.begin(), drawn.end(), child->object()) != drawn.end()) {
                read.push_back(child->object());
            }
            if (child) {
                walk(child);
            }
        }
    };
    walk(QAccessible::queryAccessibleInterface(step));
    // Comparing whole vectors also catches a box that is missing from the tree or met twice, not
    // just a wrong order.
    EXPECT_EQ(read, drawn) << "Country first, under the heading, as on screen";
}

TEST_F(AcademicStep, TheCountrySheetSearchesNamesCaseAsideAndNeverCodes)
{
    // Values first, list second. The marked row below shows that a code set before the list still
    // finds its country: "DE" is Germany, at index 2.
    step->setValues({.countryCode = QStringLiteral("DE"), .isProfessional = true});
    step->setCountries(someCountries());
    ChoiceSheet* sheet = openSheet(step->countryBox());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(titlesOf(sheet->rows()), QStringList({"Algeria", "Cameroon", "Germany", "Niger", "Nigeria"}));
    const auto marked = sheet->rows()[2];
    EXPECT_TRUE(marked->isMarked()) << "the current country is checked";

    struct Case {
        QString typed;
        QStringList shown;
    };
    // A match may lie anywhere in the name: "ger" finds Al-ger-ia, Ger-many, Ni-ger and Ni-ger-ia.
    // The codes "ng", "cm" and "de" find nothing, which shows that the search does not look at
    // codes.
    for (const Case& c : std::vector<Case>{{"ger", {"Algeria", "Germany", "Niger", "Nigeria"}},
                                           {"GER", {"Algeria", "Germany", "Niger", "Nigeria"}},
                                           {"ng", {}},
                                           {"cm", {}},
                                           {"de", {}},
                                           {"nige", {"Niger", "Nigeria"}}}) {
        search(sheet, c.typed);
        EXPECT_EQ(titlesOf(sheet->rows()), c.shown) << c.typed.toStdString();
    }
    search(sheet, QStringLiteral("xyz"));
    ASSERT_NE(sheet->emptyView(), nullptr);
    EXPECT_EQ(sheet->emptyView()->findChild<QLabel*>("choiceEmptyTitle")->text(), "No countries found");
    EXPECT_EQ(sheet->emptyView()->findChild<QLabel*>("choiceEmptySubtitle")->text(),
              "No results for \"xyz\". Try adjusting your search.");

    // The full name leaves one row, so front() is certain to be Nigeria. The report carries the
    // country's code and not the name that was clicked.
    search(sheet, QStringLiteral("nigeria"));
    QTest::mouseClick(sheet->rows().front(), Qt::LeftButton);
    EXPECT_TRUE(sheetClosed());
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back().first, ProfileField::countryCode);
    EXPECT_EQ(std::get<QString>(reported.back().second), "NG");
}

TEST_F(AcademicStep, AStudentPicksAFieldOfStudyFromTheSortedSearchableList)
{
    // With an empty list and no loading under way, the box is disabled and the notice explains
    // why. A level already set makes no difference to that.
    step->setValues({.academicLevel = QStringLiteral("phd"), .countryCode = QStringLiteral("CM"), .isProfessional = false});
    EXPECT_FALSE(step->programBox()->isEnabled()) << "no programs yet";
    EXPECT_TRUE(step->noFieldsNotice()->isVisible());
    EXPECT_EQ(step->programBox()->text(), "No fields of study available");

    // Two programs of one name: a tap takes the first in the server's order.
    step->setPrograms({program(7, "Zoology"), program(8, "Other sciences", "other"), program(9, "biology"),
                       program(10, "Art"), program(11, "biology")});
    EXPECT_TRUE(step->programBox()->isEnabled());
    EXPECT_FALSE(step->noFieldsNotice()->isVisible());
    EXPECT_EQ(step->programBox()->text(), "Search for your field of study");

    ChoiceSheet* sheet = openSheet(step->programBox());
    ASSERT_NE(sheet, nullptr);
    // Both programs called "biology" keep a row of their own; equal names are not merged.
    EXPECT_EQ(titlesOf(sheet->rows()), QStringList({"Art", "biology", "biology", "Zoology", "Other sciences"}));
    search(sheet, QStringLiteral("BIO"));
    EXPECT_EQ(titlesOf(sheet->rows()), QStringList({"biology", "biology"}));
    // Clicks the second "biology" row on purpose. The choice is resolved by name against the list
    // as it was given, where id 9 comes before id 11, so 9 is selected whichever of the two rows
    // is tapped.
    QTest::mouseClick(sheet->rows().back(), Qt::LeftButton);
    EXPECT_TRUE(sheetClosed());
    ASSERT_TRUE(step->selectedProgram());
    EXPECT_EQ(step->selectedProgram()->id, 9);
    EXPECT_EQ(reported.back().first, ProfileField::programId);
    EXPECT_EQ(std::get<qint64>(reported.back().second), 9);
    EXPECT_EQ(step->programBox()->text(), "biology");

    // Reopened after a choice, the sheet still searches the whole list. Its empty texts differ
    // from those of the country sheet.
    sheet = openSheet(step->programBox());
    search(sheet, QStringLiteral("chemistry"));
    EXPECT_TRUE(sheet->rows().empty());
    EXPECT_EQ(sheet->emptyView()->findChild<QLabel*>("choiceEmptyTitle")->text(), "No results found");
    EXPECT_EQ(sheet->emptyView()->findChild<QLabel*>("choiceEmptySubtitle")->text(),
              "Try adjusting your search term: \"chemistry\"");
}

TEST_F(AcademicStep, TheRecordsProgramShowsOnceTheListArrivesAndALaterIdMovesNothing)
{
    // An id alone selects nothing, because the selection is a program taken from the list. Once a
    // list holding id 9 arrives, the lookup succeeds.
    step->setValues({.programId = 9, .isProfessional = false});
    EXPECT_FALSE(step->selectedProgram());
    step->setPrograms({program(8, "Law"), program(9, "Medicine")});
    ASSERT_TRUE(step->selectedProgram());
    EXPECT_EQ(step->selectedProgram()->name, "Medicine");
    // Neither the new id 8 nor a second delivery of the list replaces the selection. The id fills
    // an empty selection and does not override one that exists.
    step->setValues({.programId = 8, .isProfessional = false});
    step->setPrograms({program(8, "Law"), program(9, "Medicine")});
    EXPECT_EQ(step->selectedProgram()->name, "Medicine") << "an existing selection stays";
}

TEST_F(AcademicStep, TheProgramsWaitWhileTheyLoad)
{
    // The programs are set first so that isLoading is the one thing that can disable the box. When
    // loading ends the same list is usable again without being sent a second time.
    step->setPrograms({program(1, "Law")});
    step->setValues({.isProfessional = false, .isLoading = true});
    EXPECT_FALSE(step->programBox()->isEnabled());
    EXPECT_TRUE(step->programsLoader()->isVisible());
    EXPECT_FALSE(step->noFieldsNotice()->isVisible()) << "no empty note while loading";
    step->setValues({.isProfessional = false, .isLoading = false});
    EXPECT_TRUE(step->programBox()->isEnabled());
    EXPECT_FALSE(step->programsLoader()->isVisible());
}

TEST_F(AcademicStep, TheLevelBoxShowsTheRecordsLevelAndTheSheetOffersThree)
{
    struct Case {
        std::optional<QString> level;
        QString shown;
        QString icon;
        QStringList marked;
    };
    // A level that is present counts as chosen, even when it is an empty string: the icon becomes
    // the check while the text stays the prompt. "professional" has a label to show but no row in
    // the sheet, so no row is marked.
    const std::vector<Case> cases = {
        {std::nullopt, "Select your academic level", "school", {}},
        {QString(), "Select your academic level", "check_circle", {}},
        {QStringLiteral("masters"), "Masters/MD", "check_circle", {"Masters/MD"}},
        {QStringLiteral("professional"), "Professional", "check_circle", {}},
    };
    for (const Case& c : cases) {
        step->setValues({.academicLevel = c.level, .isProfessional = false});
        const QString label = c.level.value_or("none");
        EXPECT_EQ(step->levelBox()->text(), c.shown) << label.toStdString();
        EXPECT_EQ(step->levelBox()->isChosen(), c.level.has_value()) << label.toStdString();
        EXPECT_EQ(step->levelBox()->leadingIcon(), c.icon) << label.toStdString();
        ChoiceSheet* sheet = openSheet(step->levelBox());
        ASSERT_NE(sheet, nullptr);
        // Three fixed rows need no search, so this sheet has no search field at all and returns
        // null for it.
        EXPECT_EQ(sheet->searchField(), nullptr);
        EXPECT_EQ(titlesOf(sheet->rows()), QStringList({"Undergraduate", "Masters/MD", "Residency/PhD"}));
        QStringList marked;
        for (const ChoiceRow* row : sheet->rows()) {
            if (row->isMarked()) {
                marked << row->text();
            }
        }
        EXPECT_EQ(marked, c.marked) << label.toStdString();
        // Every round picks the third row, whose value is "phd" and not its label. The next
        // round's setValues puts another level in place, and waiting for the sheet to close lets
        // that round open its own.
        QTest::mouseClick(sheet->rows()[2], Qt::LeftButton);
        EXPECT_TRUE(sheetClosed());
        EXPECT_EQ(reported.back().first, ProfileField::academicLevel);
        EXPECT_EQ(std::get<QString>(reported.back().second), "phd");
    }
}

TEST_F(AcademicStep, AnyTypeButAStudentsAsksForTheCountryOnly)
{
    // The same step is switched both ways, so showing and hiding are each checked as a change and
    // not just as a starting state.
    step->setValues({.isProfessional = true});
    EXPECT_TRUE(step->professionalNotice()->isVisible());
    EXPECT_FALSE(step->programBox()->isVisible());
    EXPECT_FALSE(step->levelBox()->isVisible());
    step->setValues({.isProfessional = false});
    EXPECT_FALSE(step->professionalNotice()->isVisible());
    EXPECT_TRUE(step->programBox()->isVisible());
    EXPECT_TRUE(step->levelBox()->isVisible());
}

// Passes the language up through the base constructor, because the window takes it when it is
// built, before the step is added.
class FrenchAcademicStep : public AcademicStep {
protected:
    FrenchAcademicStep() : AcademicStep(QStringLiteral("fr")) {}
};

TEST_F(FrenchAcademicStep, TheCountrySheetsEmptyTextsAreFrench)
{
    // No countries are set, yet the box still opens its sheet. With nothing typed the subtitle
    // says that none are available; once there is a query it quotes the query instead.
    step->setValues({.isProfessional = true});
    EXPECT_EQ(step->countryBox()->text(), "Sélectionnez votre pays");
    ChoiceSheet* sheet = openSheet(step->countryBox());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->emptyView()->findChild<QLabel*>("choiceEmptyTitle")->text(), "Aucun pays trouvé");
    EXPECT_EQ(sheet->emptyView()->findChild<QLabel*>("choiceEmptySubtitle")->text(), "Aucun pays disponible");
    search(sheet, QStringLiteral("zz"));
    // The spaces inside the quotation marks are non-breaking ones, written as escapes because they
    // look like ordinary spaces. A plain space here would make the comparison fail.
    EXPECT_EQ(sheet->emptyView()->findChild<QLabel*>("choiceEmptySubtitle")->text(),
              "Aucun résultat pour «\u00a0zz\u00a0». Essayez d’ajuster votre recherche.");
}

// Typing goes straight into the country search, in the wide window's dialog and in the narrow one's sheet.
TEST_F(AcademicStep, TheCountrySheetOpensWithTheKeyboardInItsSearch)
{
    step->setValues({.countryCode = QStringLiteral("CM"), .isProfessional = true});
    for (const QSize size : {QSize(900, 700), QSize(420, 860)}) {
        window.resize(size);
        // Lets the resize take effect before the box is clicked, so the sheet opens for the new
        // size and not for the previous one.
        QCoreApplication::processEvents();
        ChoiceSheet* sheet = openSheet(step->countryBox());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), sheet->searchField()->editor()) << size.width();
        // Closed through its overlay, so no country is picked between the rounds. The wait keeps
        // the first size's sheet from being taken for the second's.
        PresenterOverlay::openOver(&window).front()->close();
        ASSERT_TRUE(sheetClosed());
    }
}

// On a wide window each sheet is a dialog wide enough for the longest French title on one line.
TEST_F(FrenchAcademicStep, OnAWideWindowEachSheetIsADialogWideEnoughForItsTitle)
{
    // A student's values are needed because the other types hide the program and level boxes, and
    // one program is needed because an empty list disables the program box. Without both, not all
    // three sheets could be opened.
    step->setValues({.countryCode = QStringLiteral("CM"), .isProfessional = false});
    step->setPrograms({{.id = 1, .name = QStringLiteral("Biologie"), .slug = QStringLiteral("biology")}});
    for (SelectorBox* box : {step->countryBox(), step->programBox(), step->levelBox()}) {
        ChoiceSheet* sheet = openSheet(box);
        ASSERT_NE(sheet, nullptr);
        const QList<PresenterOverlay*> overlays = PresenterOverlay::openOver(&window);
        ASSERT_EQ(overlays.size(), 1);
        EXPECT_EQ(overlays.front()->options().placement, PanelPlacement::centre);
        EXPECT_EQ(overlays.front()->panel()->width(), ChoiceSheet::kDialogWidth);
        const auto* title = sheet->findChild<QLabel*>("choiceSheetTitle");
        ASSERT_NE(title, nullptr);
        // horizontalAdvance is the width the text needs on a single line. If it is no more than
        // the label's width, the title does not have to wrap.
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width())
            << title->text().toStdString() << " wraps";
        overlays.front()->close();
        ASSERT_TRUE(sheetClosed());
    }
}

} // namespace
} // namespace velmora::test
