// The project's setup cards under a real pointer on an X display: a type card is tinted while the
// pointer is over it and only then, and a real click chooses it; in the assistant's sheet a new
// suggestion is tinted and taken by a real click, while a suggestion already taken shows no tint and
// ignores the click.

#include "async.h"
#include "project_steps_bed.h"
#include "themed_window.h"
#include "x11_input.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

// A spot of the card's own surface, clear of its text and its mark.
QPoint bareSpot(QWidget* card)
{
    return QPoint(card->width() * 2 / 3, card->height() - 4);
}

TEST(RealWindowProjectSteps, ATypeCardIsTintedUnderThePointerAndARealClickChoosesIt)
{
    test::ProjectStepsBed bed;
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 700)};
    PTypeSetup* step = bed.openType(window);
    ASSERT_TRUE(window.showReady());
    test::X11Input input;
    const auto shownAt = [&](int card) {
        QWidget* view = step->cards()[std::size_t(card)];
        return ThemedWindow::pixel(&window, view->mapTo(&window, bareSpot(view)));
    };
    const auto global = [&](int card) {
        QWidget* view = step->cards()[std::size_t(card)];
        return view->mapToGlobal(bareSpot(view));
    };
    // The pointer starts in the window's margin, off every card; the first card holds the focus.
    input.moveTo(window.mapToGlobal(QPoint(window.width() / 2, 4)));
    const QColor rest = shownAt(2);
    ASSERT_TRUE(test::waitUntil([&] { return shownAt(1) == rest && shownAt(3) == rest; }));

    input.moveTo(global(1));
    ASSERT_TRUE(test::waitUntil([&] { return shownAt(1) != rest; })) << "the card under the pointer is tinted";
    EXPECT_EQ(shownAt(3), rest);
    input.moveTo(global(3));
    ASSERT_TRUE(test::waitUntil([&] { return shownAt(3) != rest && shownAt(1) == rest; }))
        << "the tint moves with the pointer";

    input.click();
    ASSERT_TRUE(test::waitUntil([&] { return step->cards()[3]->isChosen(); }));
    EXPECT_EQ(bed.host->text("type"), "undergraduate_project");
}

TEST(RealWindowProjectSteps, ATakenSuggestionShowsNoTintAndIgnoresARealClick)
{
    test::ProjectStepsBed bed;
    ThemedWindow window{Brightness::dark, QStringLiteral("en"), QSize(900, 700)};
    PQuestionsSetup* step =
        bed.openQuestions(window, QStringLiteral("Douala"), {QStringLiteral("What is already known about Douala?")});
    ASSERT_TRUE(window.showReady());
    SuggestionList* list = bed.askForSuggestions(*step);
    ASSERT_NE(list, nullptr);
    SuggestionCard* taken = list->cards()[0];
    SuggestionCard* fresh = list->cards()[1];
    ASSERT_TRUE(taken->isTaken());
    test::X11Input input;
    const auto shownAt = [&](QWidget* card) {
        return ThemedWindow::pixel(&window, card->mapTo(&window, bareSpot(card)));
    };
    // The pointer starts in the window's corner, off the sheet's cards.
    input.moveTo(window.mapToGlobal(QPoint(4, 4)));
    QTest::qWait(100);

    const QColor takenRest = shownAt(taken);
    const QColor freshRest = shownAt(fresh);
    input.moveTo(fresh->mapToGlobal(bareSpot(fresh)));
    ASSERT_TRUE(test::waitUntil([&] { return shownAt(fresh) != freshRest; })) << "a new suggestion is tinted";
    input.moveTo(taken->mapToGlobal(bareSpot(taken)));
    ASSERT_TRUE(test::waitUntil([&] { return shownAt(fresh) == freshRest; }));
    QTest::qWait(100);
    EXPECT_EQ(shownAt(taken), takenRest) << "a taken suggestion shows no tint";
    input.click();
    QTest::qWait(100);
    EXPECT_EQ(step->rowCount(), 1);
    EXPECT_TRUE(bed.host->reports.empty());

    input.moveTo(fresh->mapToGlobal(bareSpot(fresh)));
    input.click();
    ASSERT_TRUE(test::waitUntil([&] { return step->rowCount() == 2; }));
    EXPECT_EQ(step->items().last(), "Which factors shape Douala?");
    EXPECT_TRUE(fresh->isTaken());
}

} // namespace
} // namespace velmora
