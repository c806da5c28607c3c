// The paper action sheet's cards under a real pointer on an X display: the pointer over a card
// enlarges it, enabled or not; over a disabled card it is the forbidden pointer and a click does
// nothing, over an enabled one the hand, whose click chooses the action; leaving takes the growth away.

#include "features/chat/presentation/widgets/action_bottom_sheet.h"
#include "features/chat/presentation/widgets/simple_action_card.h"

#include "async.h"
#include "themed_window.h"
#include "x11_input.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <optional>

namespace velmora::test {
namespace {

TEST(RealWindowActionCards, HoverGrowsEveryCardWhileOnlyAnEnabledOneTakesTheClick)
{
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 800)};
    std::vector<Article> selected{{.id = 5001, .title = QStringLiteral("One paper")}};
    std::optional<ArticleAction> chosen;
    // Below max: summarizing is disabled, adding to the project is not.
    auto* sheet = window.add(new ActionBottomSheet(selected, false, [&](ArticleAction action) { chosen = action; }));
    // As wide as the dialog it stands in.
    sheet->setMaximumWidth(sheet->sizeHint().width());
    ASSERT_TRUE(window.showReady());
    SimpleActionCard* summarize = sheet->card(ArticleAction::summarize);
    SimpleActionCard* add = sheet->card(ArticleAction::addToProject);
    ASSERT_FALSE(summarize->isActionEnabled());
    ASSERT_TRUE(add->isActionEnabled());

    X11Input input;
    const QPoint onSummarize = summarize->mapToGlobal(summarize->rect().center());
    input.moveTo(onSummarize + QPoint(4, 4));
    input.moveTo(onSummarize);
    ASSERT_TRUE(waitUntil([&] { return summarize->isHovered(); })) << "a disabled card takes the pointer";
    ASSERT_TRUE(waitUntil([&] { return summarize->currentIconSize() == SimpleActionCard::kHoveredIconSize; }));
    EXPECT_EQ(summarize->currentInset(), SimpleActionCard::kHoveredInset);
    EXPECT_EQ(summarize->cursor().shape(), Qt::ForbiddenCursor);
    input.click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(chosen.has_value());

    // Off the cards first, then onto the enabled one from a step away.
    input.moveTo(window.mapToGlobal(QPoint(window.width() - 4, window.height() - 4)));
    ASSERT_TRUE(waitUntil([&] { return !summarize->isHovered(); })) << "leaving a disabled card ends its hover";
    const QPoint onAdd = add->mapToGlobal(add->rect().center());
    input.moveTo(onAdd + QPoint(4, 4));
    input.moveTo(onAdd);
    ASSERT_TRUE(waitUntil([&] { return add->isHovered(); }))
        << "under the pointer: " << (QApplication::widgetAt(onAdd) ? QApplication::widgetAt(onAdd)->objectName().toStdString() : "nothing")
        << ", the card at " << add->mapTo(&window, QPoint(0, 0)).y() << " of " << window.height() << ", " << add->height() << " high";
    ASSERT_TRUE(waitUntil([&] { return summarize->currentIconSize() == SimpleActionCard::kIconSize; }))
        << "leaving takes the growth away";
    EXPECT_EQ(add->cursor().shape(), Qt::PointingHandCursor);
    input.click();
    ASSERT_TRUE(waitUntil([&] { return chosen.has_value(); }));
    EXPECT_EQ(*chosen, ArticleAction::addToProject);
}

} // namespace
} // namespace velmora::test
