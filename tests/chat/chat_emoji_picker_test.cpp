// The emoji panel: writing into the composer's text (at the cursor, over a selection, at the end
// without one) and deleting whole emoji; choosing through the panel from the composer's button, which
// closes it; the recently used kept across runs and removed at sign-out; search in both languages;
// skin tones on a right press; the French texts.

#include "features/chat/presentation/widgets/emoji/chat_emoji_picker.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/providers/preferences.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/data/box_store.h"
#include "features/chat/presentation/widgets/emoji/emoji_catalog.h"
#include "features/chat/presentation/widgets/emoji/emoji_grid.h"
#include "features/chat/presentation/widgets/emoji/emoji_recents.h"
#include "features/chat/presentation/widgets/emoji/emoji_text_editing.h"

#include "async.h"
#include "themed_window.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;

// Checks the emoji panel from the inside out: the two text editing functions on a bare document,
// then the catalog and its search, then the whole panel opened in an overlay. The panel tests work
// on a document and an optional cursor held by the fixture, which the panel reads and moves
// through callbacks, so the outcome of a click is read from those two. The recently used live in
// the preferences, which the fixture points at a temporary file for the length of a test. Text
// positions throughout are QTextDocument positions, counted in UTF-16 units, so a single emoji
// spans two or more.
const QString kFlag = u"🇫🇷"_s;
// Four people of two units apiece with three zero-width joiners between them: eleven units that
// read as one character.
const QString kFamily = u"👨‍👩‍👧‍👦"_s;
// The waving hand followed by a skin tone modifier, two units each, so four in all.
const QString kToned = u"👋🏽"_s;

struct EditCase {
    const char* name;
    QString text;
    // The cursor's anchor and position; none: the person never placed one.
    std::optional<std::pair<int, int>> cursor;
    QString expected;
    // In UTF-16 units: 😀 takes two, so inserting it at 5 leaves the cursor at 7.
    int cursorAfter;
};

// The first setPosition moves anchor and position together, and the second moves the position
// alone. {3, 3} therefore selects nothing, while {6, 11} in "hello world" selects "world".
QTextCursor cursorIn(QTextDocument& document, std::pair<int, int> at)
{
    QTextCursor cursor(&document);
    cursor.setPosition(at.first);
    cursor.setPosition(at.second, QTextCursor::KeepAnchor);
    return cursor;
}

TEST(EmojiTextEditing, TheEmojiGoesAtTheCursorOverASelectionOrAtTheEnd)
{
    // With a selection the emoji replaces it and the cursor ends behind the emoji: "world" starts
    // at 6, so 6 + 2 = 8. With no cursor the text's end counts, 5 + 2 = 7 for "hello".
    const EditCase cases[] = {
        {"middle", u"hello world"_s, std::pair{5, 5}, u"hello😀 world"_s, 7},
        {"selection", u"hello world"_s, std::pair{6, 11}, u"hello 😀"_s, 8},
        {"no_cursor", u"hello"_s, std::nullopt, u"hello😀"_s, 7},
        {"empty", QString(), std::nullopt, u"😀"_s, 2},
    };
    for (const EditCase& c : cases) {
        QTextDocument document(c.text);
        // The cursor belongs to this round's document, so both are made anew for each case.
        const auto cursor = c.cursor ? std::optional(cursorIn(document, *c.cursor)) : std::nullopt;
        const QTextCursor after = insertEmoji(document, cursor, u"😀"_s);
        EXPECT_EQ(document.toPlainText(), c.expected) << c.name;
        EXPECT_EQ(after.position(), c.cursorAfter) << c.name;
    }
}

TEST(EmojiTextEditing, BackspaceTakesOneWholeCharacter)
{
    // A flag is two code points, the family seven and the toned hand two, yet one backspace takes
    // the whole of each. In the toned case the last hand goes and the first stays, leaving 4 + 1 =
    // 5 units. A selection is deleted as a whole, and at the start of the text nothing changes.
    const EditCase cases[] = {
        {"flag", u"go "_s + kFlag, std::nullopt, u"go "_s, 3},
        {"family", u"a"_s + kFamily, std::nullopt, u"a"_s, 1},
        {"toned", kToned + u"b"_s + kToned, std::nullopt, kToned + u"b"_s, int(kToned.size()) + 1},
        {"letter_at_cursor", u"abc"_s, std::pair{2, 2}, u"ac"_s, 1},
        {"selection", u"abcdef"_s, std::pair{1, 4}, u"aef"_s, 1},
        {"at_start", u"abc"_s, std::pair{0, 0}, u"abc"_s, 0},
        {"empty", QString(), std::nullopt, QString(), 0},
    };
    for (const EditCase& c : cases) {
        QTextDocument document(c.text);
        const auto cursor = c.cursor ? std::optional(cursorIn(document, *c.cursor)) : std::nullopt;
        const QTextCursor after = deleteCharacterBefore(document, cursor);
        EXPECT_EQ(document.toPlainText(), c.expected) << c.name;
        EXPECT_EQ(after.position(), c.cursorAfter) << c.name;
    }
}

TEST(EmojiCatalog, TheTableHoldsEveryCategoryWithNamesInBothLanguages)
{
    const EmojiCatalog& catalog = EmojiCatalog::shared();
    ASSERT_GT(catalog.all().size(), 1800u);
    EXPECT_TRUE(catalog.inCategory(EmojiCategory::recent).empty());
    // Starts at 1 to pass over the recently used, which have no entries in the table, as checked
    // just above.
    for (int category = 1; category < kEmojiCategories; ++category) {
        EXPECT_FALSE(catalog.inCategory(EmojiCategory(category)).empty()) << category;
    }
    const int cat = catalog.indexOf(u"🐱"_s);
    // Stops the test when the emoji is missing, because a negative index cast to size_t would read
    // far outside the list.
    ASSERT_GE(cat, 0);
    EXPECT_EQ(catalog.all()[size_t(cat)].englishName, u"cat face"_s);
    EXPECT_EQ(catalog.all()[size_t(cat)].frenchName, u"tête de chat"_s);
    EXPECT_EQ(catalog.all()[size_t(cat)].category, EmojiCategory::animals);
    const int wave = catalog.indexOf(kToned);
    ASSERT_GE(wave, 0) << "a toned form finds its emoji";
    // The lookup of the toned hand led to the entry of the plain one, which carries its five toned
    // forms.
    EXPECT_EQ(catalog.all()[size_t(wave)].tones.size(), 5);
}

TEST(EmojiCatalog, ABrokenTableKeepsItsGoodLines)
{
    // Fields are separated by tabs, with the category's number second. The line without tabs and
    // the one with category 99, which is out of range, are dropped without ending the reading, so
    // the dog on the fourth line becomes entry 1.
    const EmojiCatalog catalog = EmojiCatalog::read(u"😀\t1\tgrinning face\tvisage rieur\thappy\tcontent\t\n"
                                                    "broken line\n"
                                                    "🐱\t99\tcat\tchat\t\t\t\n"
                                                    "🐶\t2\tdog face\ttête de chien\tpet\tanimal\t\n"_s);
    ASSERT_EQ(catalog.all().size(), 2u);
    EXPECT_EQ(catalog.all()[1].text, u"🐶"_s);
}

TEST(EmojiCatalog, SearchFindsWordStartsInEitherLanguageNamesFirst)
{
    const EmojiCatalog& catalog = EmojiCatalog::shared();
    // Turns the indices a search returns into the emoji themselves, keeping their order.
    const auto texts = [&catalog](const QString& query) {
        QStringList found;
        for (const int index : catalog.search(query)) {
            found.append(catalog.all()[size_t(index)].text);
        }
        return found;
    };
    const QStringList cat = texts(u"cat"_s);
    EXPECT_TRUE(cat.contains(u"🐱"_s));
    EXPECT_TRUE(cat.contains(u"🐈\uFE0F"_s)) << "as the table writes it, in emoji presentation";
    EXPECT_FALSE(cat.contains(u"📍"_s)) << "\"location\" holds cat, but not at a word's start";
    EXPECT_TRUE(texts(u"chat"_s).contains(u"🐱"_s)) << "the French name";
    // The doubled space in the query must not matter either.
    EXPECT_TRUE(texts(u"TETE  de CHAT"_s).contains(u"🐱"_s)) << "case and accents aside";
    // A blank query finds nothing, rather than matching the whole table.
    EXPECT_TRUE(texts(u"   "_s).isEmpty());
    EXPECT_TRUE(texts(u"zzzqqq"_s).isEmpty());
}

// Holds what the composer would own, the document and its cursor, and opens the panel over them.
class EmojiPanel : public ::testing::Test {
protected:
    // The folder member is ready before this body runs and is removed after the destructor's body,
    // so the preferences never point at a deleted folder during a test.
    EmojiPanel() { Preferences::useFile(folder.filePath(u"preferences.ini"_s)); }
    ~EmojiPanel() override { Preferences::useFile({}); }

    // A panel over the document in a window of the language, as the composer opens it.
    ChatEmojiPicker* open(const QString& language = u"en"_s)
    {
        window = std::make_unique<ThemedWindow>(Brightness::light, language);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(window->showReady());
        // The cursor is fetched through a callback when it is needed, so a move after opening
        // counts too. An empty one means that the person never placed a cursor.
        EmojiTarget target{.document = &document,
                           .cursor = [this] { return cursor; },
                           .placeCursor = [this](const QTextCursor& placed) { cursor = placed; }};
        auto* picker = new ChatEmojiPicker(std::move(target));
        overlay = PresenterOverlay::open(window.get(), picker, {.barrierDismissible = true});
        overlay->settle();
        return picker;
    }

    // Clicks the grid's cell showing `emoji`; false when the grid shows none.
    static bool click(ChatEmojiPicker* picker, const QString& emoji, Qt::MouseButton button = Qt::LeftButton)
    {
        EmojiGrid* grid = picker->grid();
        const auto& cells = grid->cells().cells();
        for (size_t row = 0; row < cells.size(); ++row) {
            if (cells[row].text == emoji) {
                // Scrolled into view first, because the cell's rectangle is in viewport
                // coordinates and changes with the scrolling. The click goes to the viewport,
                // where an item view takes its mouse events.
                grid->scrollTo(grid->cells().index(int(row)));
                QTest::mouseClick(grid->viewport(), button, {}, grid->cellRect(int(row)).center());
                // Leaves at once: a chosen emoji can close the panel, so the cells are not read
                // again after the click.
                return true;
            }
        }
        return false;
    }

    QTemporaryDir folder;
    QTextDocument document;
    std::optional<QTextCursor> cursor;
    // Declared after the document and the cursor and so destroyed before them: the panel is gone
    // by the time what it writes to goes.
    std::unique_ptr<ThemedWindow> window;
    // Becomes null when the overlay is deleted, which is how the tests see that the panel has
    // closed.
    QPointer<PresenterOverlay> overlay;
};

TEST_F(EmojiPanel, AChosenEmojiGoesAtTheCursorAndClosesThePanel)
{
    document.setPlainText(u"see you"_s);
    cursor = cursorIn(document, {3, 3});
    ChatEmojiPicker* picker = open();
    EXPECT_EQ(picker->category(), EmojiCategory::recent) << "it opens on the recently used";
    EXPECT_TRUE(picker->emptyLabel()->isVisible());
    EXPECT_EQ(picker->emptyLabel()->text(), u"No Recents"_s);
    // The recently used are empty in a fresh preferences file, so a filled category has to be
    // chosen before there is a cell to click.
    QTest::mouseClick(picker->categoryButton(EmojiCategory::smileys), Qt::LeftButton);
    ASSERT_TRUE(click(picker, u"😀"_s));
    EXPECT_EQ(document.toPlainText(), u"see😀 you"_s);
    EXPECT_EQ(cursor->position(), 5);
    // The overlay does not have to be gone right after the click, hence the wait.
    EXPECT_TRUE(waitUntil([this] { return overlay.isNull(); })) << "the panel closed";
}

TEST_F(EmojiPanel, BackspaceDeletesAWholeEmojiAndThePanelStays)
{
    // No cursor is set, so deleting starts from the end: first the whole family, then the k.
    document.setPlainText(u"ok"_s + kFamily);
    ChatEmojiPicker* picker = open();
    QTest::mouseClick(picker->backspaceButton(), Qt::LeftButton);
    EXPECT_EQ(document.toPlainText(), u"ok"_s);
    QTest::mouseClick(picker->backspaceButton(), Qt::LeftButton);
    EXPECT_EQ(document.toPlainText(), u"o"_s);
    EXPECT_FALSE(overlay.isNull());
}

TEST_F(EmojiPanel, TwentyNineChoicesKeepTwentyEightLatestFirstAcrossRunsAndNoneAfterSignOut)
{
    const EmojiCatalog& catalog = EmojiCatalog::shared();
    QStringList chosen;
    for (int i = 0; i < 29; ++i) {
        chosen.append(catalog.all()[size_t(catalog.inCategory(EmojiCategory::food)[size_t(i)])].text);
        EmojiRecents::add(chosen.back());
    }
    // Already in the list, so it moves and pushes nothing else out.
    EmojiRecents::add(chosen[5]); // chosen again: to the front
    // The first of the 29 is the one that falls out, which leaves numbers 1 to 28. Reversed, with
    // number 5 moved to the front, the list reads 5, 28, 27 and so on down to 1, still 28 long.
    QStringList expected = chosen.mid(1);
    std::reverse(expected.begin(), expected.end());
    expected.removeAll(chosen[5]);
    expected.prepend(chosen[5]);
    EXPECT_EQ(EmojiRecents::load(), expected);

    // The next run's panel opens on them.
    ChatEmojiPicker* picker = open();
    ASSERT_EQ(picker->grid()->cells().cells().size(), 28u);
    EXPECT_EQ(picker->grid()->cells().cells().front().text, chosen[5]);
    EXPECT_FALSE(picker->emptyLabel()->isVisible());

    QTemporaryDir boxes;
    AppUserCubit users(std::make_shared<BoxStore>(boxes.path()));
    // The box store here is new and empty, so it is this sign-out step that must also clear the
    // recently used kept in the preferences.
    await(users.clearBoxes());
    EXPECT_TRUE(EmojiRecents::load().isEmpty());
}

TEST_F(EmojiPanel, ASearchShowsMatchesAndSaysWhenThereAreNone)
{
    ChatEmojiPicker* picker = open();
    QTest::keyClicks(picker->searchField(), u"cat"_s);
    const auto& cells = picker->grid()->cells().cells();
    ASSERT_FALSE(cells.empty());
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const EmojiCell& cell) { return cell.text == u"🐱"_s; }));
    // The first cell must have a name for screen readers.
    EXPECT_EQ(picker->grid()->model()->data(picker->grid()->model()->index(0, 0), Qt::AccessibleTextRole).toString().isEmpty(), false);
    // The keys are added to what the field already holds, so the query becomes "catzzq", which
    // matches nothing.
    QTest::keyClicks(picker->searchField(), u"zzq"_s);
    EXPECT_TRUE(picker->emptyLabel()->isVisible());
    EXPECT_EQ(picker->emptyLabel()->text(), u"No emoji found"_s);
    QTest::mouseClick(picker->categoryButton(EmojiCategory::flags), Qt::LeftButton);
    EXPECT_TRUE(picker->searchField()->text().isEmpty()) << "a tab ends the search";
    EXPECT_FALSE(picker->grid()->cells().cells().empty());
}

TEST_F(EmojiPanel, FrenchNamesTheSearchAndKeepsNoRecentsInEnglish)
{
    ChatEmojiPicker* picker = open(u"fr"_s);
    EXPECT_EQ(picker->searchField()->placeholderText(), u"Rechercher tous les émojis"_s);
    EXPECT_EQ(picker->emptyLabel()->text(), u"No Recents"_s);
    QTest::keyClicks(picker->searchField(), u"chat"_s);
    const auto& cells = picker->grid()->cells().cells();
    const auto cat = std::find_if(cells.begin(), cells.end(), [](const EmojiCell& cell) { return cell.text == u"🐱"_s; });
    // Guards the line below, which would otherwise dereference the end iterator.
    ASSERT_NE(cat, cells.end());
    EXPECT_EQ(cat->name, u"tête de chat"_s);
}

TEST_F(EmojiPanel, ARightPressOffersTheSkinTones)
{
    ChatEmojiPicker* picker = open();
    QTest::mouseClick(picker->categoryButton(EmojiCategory::smileys), Qt::LeftButton);
    ASSERT_TRUE(click(picker, u"👋"_s, Qt::RightButton));
    ASSERT_NE(picker->tones(), nullptr);
    const auto tones = picker->tones()->findChildren<QAbstractButton*>(u"emojiTone"_s);
    ASSERT_EQ(tones.size(), 5);
    EXPECT_FALSE(overlay.isNull()) << "still open while the tone is chosen";
    // The third of the five buttons is the medium tone, the one in kToned.
    QTest::mouseClick(tones[2], Qt::LeftButton);
    EXPECT_EQ(document.toPlainText(), kToned);
    EXPECT_TRUE(waitUntil([this] { return overlay.isNull(); }));
    // The toned form is remembered as chosen, not the plain hand.
    EXPECT_EQ(EmojiRecents::load().front(), kToned);
}

TEST_F(EmojiPanel, TheKeyboardChoosesAndEscapeLeavesTheTonesOnly)
{
    ChatEmojiPicker* picker = open();
    QTest::mouseClick(picker->categoryButton(EmojiCategory::smileys), Qt::LeftButton);
    ASSERT_TRUE(click(picker, u"👋"_s, Qt::RightButton));
    ASSERT_NE(picker->tones(), nullptr);
    // Sent to whichever widget has the focus, as a real key press would be, so it depends on the
    // focus being inside the panel once the tones are open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(picker->tones(), nullptr);
    EXPECT_FALSE(overlay.isNull());
    picker->grid()->setFocus();
    // Starts from a known cell, so that one step to the right lands on cell 1.
    picker->grid()->setCurrentIndex(picker->grid()->cells().index(0));
    QTest::keyClick(picker->grid(), Qt::Key_Right);
    // Read before Return, because choosing an emoji closes the panel.
    const QString second = picker->grid()->cells().cells()[1].text;
    QTest::keyClick(picker->grid(), Qt::Key_Return);
    EXPECT_EQ(document.toPlainText(), second);
}

} // namespace
} // namespace velmora::test
