// The notification centre's cards as painted rows of the paged list: every body shown whole, the day
// groups measured only as they come into view, and the fade-in timed by the clock the cards are given.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/network/connection_checker.h"
#include "core/theme/tokens.h"
#include "features/notification/presentation/notification_groups.h"
#include "features/notification/presentation/widgets/notification_cards.h"

#include "async.h"
#include "fakes/manual_clock.h"
#include "themed_window.h"

#include <QScrollBar>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// Renders the cards through a paged list in a window and checks their heights, pixels and fade.
// show() is the way in: it feeds one page of groups to the controller, builds the list from the
// rows of `cards`, gives the list's viewport back to them and waits for a first card. kNow both
// dates the messages and serves as the cards' "now", while the fade follows a ManualClock that a
// test advances itself, so no result hangs on the time of the run.
const QDateTime kNow(QDate(2026, 3, 20), QTime(12, 0), QTimeZone::utc());

class SilentConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

// `count` notifications an hour apart from `first` hours before noon, each with `body`.
std::vector<Message> notifications(int count, const QString& body, int first = 1)
{
    std::vector<Message> list;
    for (int i = 0; i < count; ++i) {
        Message message;
        // Ids fall with age and stay distinct between batches whose hours do not overlap: `first`
        // 25 gives 9975, 9974, 9973, and `first` 1 gives 9999, 9998, 9997.
        message.id = 10'000 - first - i;
        message.subject = QStringLiteral("Order S%1 received").arg(first + i);
        message.body = body;
        // The string carries no zone and means UTC, as kNow does: one hour back reads "2026-03-20
        // 11:00:00".
        const QString date = kNow.addSecs(-3600LL * (first + i)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        message.createDate = date;
        message.writeDate = date;
        list.push_back(std::move(message));
    }
    return list;
}

QString sentences(int count)
{
    QStringList text;
    for (int i = 0; i < count; ++i) {
        text << QStringLiteral("We received your order and will keep you posted as it moves on.");
    }
    // One single paragraph, so a card gets taller with `count` only through the wrapping of its
    // text at the given width.
    return QStringLiteral("<p>%1</p>").arg(text.join(u' '));
}

class NotificationCardsTest : public ::testing::Test {
protected:
    // The cards' list over the groups of `messages` in a window 900 × 700.
    void show(const std::vector<Message>& messages)
    {
        window.column->setContentsMargins(0, 0, 0, 0);
        // The groups are in the controller before the list is built, and `true` marks the page as
        // the last; fetchPage does nothing, so no further page can come.
        addNotificationPage(controller, groupMessagesByDate(messages, kNow), true);
        list = window.add(new VInfiniteScrolling(controller, cards.rows(), {.fetchPage = [](PageFetch) {}}, connectivity));
        // The list needs the cards' rows to be built, and its viewport exists only afterwards, so
        // the cards get their view in this second step.
        cards.setView(list->listView()->viewport());
        ASSERT_TRUE(window.showReady());
        ASSERT_TRUE(waitUntil([&] { return cards.cardsShown() > 0; }));
    }

    PagedListView* view() const { return list->listView(); }
    QRect groupRect(int group) const
    {
        // `group` counts the controller's items, which rowOfItem turns into a row of the model;
        // the rectangle is in viewport coordinates and follows the scrolling.
        return view()->visualRect(view()->pagedModel().index(view()->pagedModel().rowOfItem(group)));
    }
    int columnWidth() const { return view()->contentWidth(); }

    // Declared above `cards`, whose initialiser reads it: members are built in the order of
    // declaration. The test keeps its own pointer to advance the time the cards see.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    AppInternetConnectionCubit connectivity{std::make_shared<SilentConnection>(), 0ms};
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 700)};
    NotificationCards cards{{.images = nullptr, .serverBaseUrl = {}, .now = [] { return kNow; }, .clock = clock}};
    PagingController<NotificationGroup> controller;
    VInfiniteScrolling* list = nullptr;
};

TEST_F(NotificationCardsTest, EveryBodyIsShownWholeHoweverLong)
{
    // Shown only for a laid-out list, which gives the real column width; the heights below are
    // asked of the cards directly.
    show(notifications(1, sentences(1)));
    const AppTheme& theme = window.theme->theme();
    const int width = columnWidth();
    int previous = 0;
    for (const int length : {1, 4, 12}) {
        const Message message = notifications(1, sentences(length), length).front();
        const int height = cards.cardHeight(message, theme, width);
        EXPECT_GT(height, previous) << length << " sentences: a longer body makes a taller card";
        previous = height;
    }
    // After the loop `previous` holds the height of the twelve-sentence card.
    EXPECT_GT(previous, 2 * NotificationCards::oneLineCardHeight()) << "twelve sentences are not cut to two lines";

    // Drawn whole: the last line of a long body has text on it, just above the card's bottom padding.
    const Message longest = notifications(1, sentences(12), 12).front();
    const int height = cards.cardHeight(longest, theme, width);
    QImage card(width, height, QImage::Format_ARGB32_Premultiplied);
    // Filled with the surface colour, so that a pixel of another colour counts as painted.
    card.fill(theme.colors.surface);
    QPainter painter(&card);
    cards.paintCard(painter, card.rect(), theme, &window, longest, 1);
    painter.end();
    const int bottom = height - int(tokens::spaceMd);
    int inked = 0;
    for (int y = bottom - 12; y < bottom; ++y) {
        // Starts right of the avatar and two paddings, so that the avatar is not counted as text.
        for (int x = NotificationCards::kAvatarSize + 2 * int(tokens::spaceMd); x < width; ++x) {
            inked += card.pixelColor(x, y) != QColor(theme.colors.surface) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 40) << "the body's last line is drawn";
}

TEST_F(NotificationCardsTest, DayGroupsAreMeasuredOnlyAsTheyComeIntoView)
{
    // Twelve days of three long notifications each, a day apart.
    std::vector<Message> messages;
    for (int day = 0; day < 12; ++day) {
        // Each day's three fall at 11:00, 10:00 and 09:00, clear of midnight: day 2 starts 49
        // hours back, at 11:00 on 18 March.
        const auto daily = notifications(3, sentences(6), 24 * day + 1);
        messages.insert(messages.end(), daily.begin(), daily.end());
    }
    show(messages);
    // Today, yesterday, earlier this week, and each older day apart.
    ASSERT_GE(controller.itemCount(), 6);
    const AppTheme& theme = window.theme->theme();
    const int last = controller.itemCount() - 1;
    const NotificationGroup& far = controller.items().at(last);
    EXPECT_EQ(groupRect(last).height(), NotificationCards::estimatedGroupHeight(far)) << "far below: a guess";
    EXPECT_EQ(groupRect(0).height(), cards.groupHeight(controller.items().at(0), theme, columnWidth()))
        << "in view: measured";
    // Guess and measure must differ, or the wait below could pass without the group having been
    // measured.
    EXPECT_GT(cards.groupHeight(far, theme, columnWidth()), NotificationCards::estimatedGroupHeight(far));

    view()->scrollTo(view()->pagedModel().index(view()->pagedModel().rowOfItem(last)));
    ASSERT_TRUE(waitUntil([&] {
        return groupRect(last).height() == cards.groupHeight(controller.items().at(last), theme, columnWidth());
    })) << "measured once in view: " << groupRect(last).height() << " against "
        << cards.groupHeight(controller.items().at(last), theme, columnWidth()) << " at " << groupRect(last).top();
}

TEST_F(NotificationCardsTest, ACardFadesInOverThreeHundredMillisecondsOfItsClock)
{
    show(notifications(1, sentences(1)));
    // The list's own cross-fade, on the animation clock, ends first.
    ASSERT_TRUE(waitUntil([&] { return !view()->graphicsEffect(); }));
    // Keeps to a part of the group that is plain background until the card shows; anything else
    // painted there would fail the first check.
    const QRect card = groupRect(0).adjusted(view()->sideInset() + 30, 50, -view()->sideInset() - 30, 0);
    const auto area = [&] {
        // The grab covers the whole window, so the rectangle is moved from viewport to window
        // coordinates before it is cut out.
        const QRect shown(view()->viewport()->mapTo(&window, card.topLeft()), card.size());
        return window.grab().toImage().copy(shown);
    };
    // Compares with the first pixel, so no colour has to be known. An empty image would pass as
    // uniform, but then the halfway check fails.
    const auto uniform = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != image.pixel(0, 0)) {
                    return false;
                }
            }
        }
        return true;
    };
    const QImage start = area();
    EXPECT_TRUE(uniform(start)) << "the clock stands still: nothing of the card shows yet";
    EXPECT_TRUE(cards.fading());
    clock->advance(150ms);
    // repaint() paints at once, so the cards have drawn with the new time before fading() is
    // asked.
    view()->viewport()->repaint();
    const QImage halfway = area();
    EXPECT_FALSE(uniform(halfway));
    EXPECT_TRUE(cards.fading());
    // The second step brings the total to 150 + 150 = 300 ms, the end of the fade.
    clock->advance(150ms);
    view()->viewport()->repaint();
    EXPECT_NE(area(), halfway) << "fully shown";
    EXPECT_FALSE(cards.fading()) << "done at 300 ms";
}

} // namespace
} // namespace velmora::test
