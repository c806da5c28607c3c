// The usage page over the stand-in: what it shows of the demo person's points, the requests it
// sends (at opening, after each points update, on a refresh) and the answers it takes, failures and
// their recovery, the floating button for each plan, and what the server gives a read that names
// someone else.

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/responsive/responsive_scroll.h"
#include "core/route/route_arguments.h"
#include "features/chat/presentation/pages/chat_usage_page.h"
#include "features/chat/presentation/widgets/chasing_dots.h"
#include "features/chat/presentation/widgets/chat_plan_button.h"
#include "features/chat/presentation/widgets/chat_usage_balance_card.h"
#include "features/chat/presentation/widgets/chat_usage_content.h"
#include "features/chat/presentation/widgets/chat_usage_history.h"
#include "features/settings/presentation/pages/settings_page.h"
#include "features/settings/presentation/widgets/settings_tile.h"

#include "async.h"
#include "chat_usage_testbed.h"
#include "http/reply_gate.h"
#include "records/record_store.h"
#include "running_app.h"
#include "state_recorder.h"
#include "themed_window.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Finds the label by object name at any depth below the widget. A missing widget or label gives a
// marker text instead of a crash, so a comparison fails readably and a missing label is not
// mistaken for an empty one.
QString textOf(const QWidget* within, const char* name)
{
    const auto* label = within ? within->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

// What each listed transaction says: reason, chip, day and amount.
struct Row {
    QString reason;
    QString chip;
    QString day;
    QString amount;
};

// Reads the rows from the labels on screen, in the order they are listed, so the tests check what
// is written and not the data behind it. The page must already have its content, so wait for an
// answer before calling this.
std::vector<Row> rowsOf(const ChatUsagePage& page)
{
    std::vector<Row> rows;
    for (const QWidget* row : page.content()->history()->rows()) {
        rows.push_back({textOf(row, "reason"), textOf(row, "typeChip"), textOf(row, "day"), textOf(row, "amount")});
    }
    return rows;
}

// Every test gets its own testbed and window. The window is declared after the testbed and is
// therefore destroyed first, while the services of the testbed still exist. English is fixed
// because the expected texts are compared word for word.
class ChatUsagePageTest : public ::testing::Test {
protected:
    // Opens the page and lets it settle, whether the first read succeeds or fails. The result can
    // be null and nothing here stops the test for that, so callers assert on it before using the
    // page.
    ChatUsagePage* openPage()
    {
        ChatUsagePage* page = bed.openSettled(window);
        // The window has to be shown, since Qt reports a child as visible only when its ancestors
        // are visible too, and several tests check the visibility of the action bar.
        if (page && !window.isVisible()) {
            EXPECT_TRUE(window.showReady());
        }
        return page;
    }

    // The balance as the card shows it.
    QString balance() const { return bed.page && bed.page->content() ? bed.page->content()->balanceCard()->balance()->text() : QString(); }

    // Waits for the answer to the next read and for the page to show it.
    bool refreshedTo(const QString& shown)
    {
        // Succeeds at once if the text is already on screen. It proves a new read only when the
        // balance on the server was first changed to one the page does not show yet, or when the
        // page was showing no balance.
        return waitUntil([&] { return balance() == shown; });
    }

    // Sends the key straight to the scaffold, so the refresh does not depend on which widget has
    // the focus.
    void pressF5() { QTest::keyClick(bed.page->scaffold(), Qt::Key_F5); }

    ChatUsageTestbed bed;
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 700)};
};

TEST_F(ChatUsagePageTest, ShowsTheBalanceTheTotalsAndTheTenNewestTransactions)
{
    ChatUsagePage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->content(), nullptr);
    EXPECT_EQ(page->shown(), page->content());
    EXPECT_EQ(balance(), QStringLiteral("640 Points"));
    ASSERT_NE(page->content()->balanceCard()->planPill(), nullptr);
    // The plan name is taken from the last label in the pill, so a label placed after it would
    // break this check.
    EXPECT_EQ(page->content()->balanceCard()->planPill()->findChildren<QLabel*>().last()->text(), QStringLiteral("Pro"));
    // Fifteen moves: 1,250 bought, 610 spent, 640 left.
    EXPECT_EQ(textOf(page->content(), "progressFigures"), QStringLiteral("610 / 1,250"));
    EXPECT_EQ(textOf(page->content(), "progressPercent"), QStringLiteral("48.8% of points used"));
    // 610 / 1250 is 0.488, the same share that the text above writes as 48.8%.
    EXPECT_DOUBLE_EQ(page->content()->progressFraction(), 610.0 / 1250.0);
    EXPECT_EQ(textOf(page->content(), "totalUsage"), QStringLiteral("610"));
    EXPECT_EQ(textOf(page->content(), "totalEarned"), QStringLiteral("1,250"));
    // The count and the totals cover all fifteen transactions, although the list below stops at
    // ten.
    EXPECT_EQ(textOf(page->content(), "transactionCount"), QStringLiteral("15"));
    EXPECT_EQ(textOf(page->content(), "historySubtitle"), QStringLiteral("Last 10 transactions"));

    const std::vector<Row> rows = rowsOf(*page);
    // Must hold before the first and last rows are read, since an empty list has neither.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().reason, QStringLiteral("Research report"));
    EXPECT_EQ(rows.front().day, QStringLiteral("Today 9:05"));
    EXPECT_EQ(rows.front().amount, QStringLiteral("50.0"));
    EXPECT_EQ(rows.front().chip, QStringLiteral("Chat Usage"));
    // The demo transactions are dated relative to the current day, so the expected date is worked
    // out at run time. It is put together from plain numbers because the page writes day and month
    // without leading zeros.
    const QDate eightDaysAgo = QDateTime::currentDateTimeUtc().date().addDays(-8);
    EXPECT_EQ(rows.back().day, QStringLiteral("%1/%2/%3").arg(eightDaysAgo.day()).arg(eightDaysAgo.month()).arg(eightDaysAgo.year()));
    const auto find = [&](const char* reason) {
        return *std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.reason == QLatin1String(reason); });
    };
    const Row bonus = find("Referral bonus");
    EXPECT_EQ(bonus.amount, QStringLiteral("+50.0"));
    EXPECT_EQ(bonus.chip, QStringLiteral("Purchased"));
    EXPECT_EQ(bonus.day, QStringLiteral("2 days ago"));
    const Row small = find("Web search");
    EXPECT_EQ(small.amount, QStringLiteral("2.5"));
    EXPECT_EQ(small.day, QStringLiteral("Yesterday"));
    EXPECT_EQ(find("Literature summary").day, QStringLiteral("4 days ago"));
    // The pro plan can still go up: the button offers the next one.
    EXPECT_TRUE(page->actionBar()->isVisible());
    EXPECT_EQ(page->actionButton()->text(), QStringLiteral("Get Max"));
}

TEST_F(ChatUsagePageTest, TheSpinnerShowsUntilTheFirstAnswer)
{
    const auto gate = std::make_shared<standin::ReplyGate>();
    // Has to be set before the page opens, because it applies to the next reply on this route,
    // which is then the page's first read.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(gate));
    ChatUsagePage* page = bed.open(window);
    ASSERT_NE(page, nullptr);
    // Once the gate has a reply waiting, the request is known to have reached the server and
    // cannot be answered yet. The loading state below is therefore checked without racing the
    // answer.
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    EXPECT_TRUE(page->loading());
    EXPECT_EQ(page->shown(), static_cast<QWidget*>(page->spinner()));
    EXPECT_FALSE(page->actionBar()->isVisible());
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !page->loading(); }));
    EXPECT_EQ(page->shown(), page->content());
}

// The assistant spends points and tells the bus; the page asks once and shows the new balance. A
// typing notice from another conversation asks nothing.
TEST_F(ChatUsagePageTest, TheBalanceFollowsTheAssistantsSpending)
{
    ASSERT_NE(openPage(), nullptr);
    // The read made at opening is the baseline: the count of 2 at the end then leaves room for
    // exactly one more.
    ASSERT_EQ(bed.usageReads(), 1);
    // Attached after the page has settled, so the loading state of the first read is not among the
    // names counted later.
    StateRecorder<ChatState> recorder(*bed.chat);
    std::vector<std::string> heard;
    bed.socket->listenToNotifications(&window, [&](const Json& notification) {
        heard.push_back(notification["message"].value("type", std::string()));
    });

    await(bed.other(true).chat->notifyTyping(bed.directChannelWithOther(), true));
    // Waiting until the notice has arrived gives the later count its meaning. Without this, a read
    // caused by typing could come after the checks and go unnoticed.
    ASSERT_TRUE(waitUntil([&] { return std::find(heard.begin(), heard.end(), "mail.record/insert") != heard.end(); }))
        << "the typing notice never came";

    // The id is looked up by slug because the record store assigns it.
    standin::RecordId search = 0;
    for (const Json& agent : bed.standin.server().records().all("research.agent_type")) {
        if (agent["slug"] == "search") {
            search = agent["id"];
        }
    }
    const Json question{{"body", "Which surveys measure household savings?"}, {"agent_type_id", search},
                        {"message_type", "comment"}, {"attachment_ids", Json::array()}};
    // The question is sent through a separate data source and not through the page's own chat
    // state. The page can then learn of the spending only from the notification.
    ChatRemoteDataSourceImpl remote(bed.service);
    await(remote.sendMessage(Json::array(), bed.botChannel(), Json::object(), question));
    ASSERT_TRUE(waitUntil([&] { return std::find(heard.begin(), heard.end(), "research/points_update") != heard.end(); }));
    // The search costs 5 points: 640 - 5 = 635.
    EXPECT_TRUE(refreshedTo(QStringLiteral("635 Points")));
    EXPECT_EQ(bed.serverBalance(), 635.0);
    // One request for the one points update; the typing notice before it asked nothing.
    EXPECT_EQ(recorder.names().count(QStringLiteral("ChatGetUsageLoading")), 1);
    EXPECT_EQ(bed.usageReads(), 2);
    // The spending is added to the history as one more transaction, 15 + 1.
    EXPECT_EQ(textOf(bed.page->content(), "transactionCount"), QStringLiteral("16"));
}

TEST_F(ChatUsagePageTest, ASignedInPersonsNewRecordAsksAgain)
{
    ASSERT_NE(openPage(), nullptr);
    // Changes the balance on the server only. The page keeps showing 640 until it reads again, so
    // seeing 600 proves that the new user record caused a read.
    bed.setBalance(600);
    User user = bed.users->stateAs<AppUserSignedIn>()->user;
    user.name = QStringLiteral("Louis Renamed");
    bed.users->updateUser(user);
    EXPECT_TRUE(refreshedTo(QStringLiteral("600 Points")));
    EXPECT_EQ(bed.usageReads(), 2);
}

// An answer to an older read, held back at the server and let go after a newer read was asked,
// never replaces what the page shows: the page waits for the newer one.
TEST_F(ChatUsagePageTest, AnOlderAnswerNeverReplacesANewerOne)
{
    ASSERT_NE(openPage(), nullptr);
    StateRecorder<ChatState> recorder(*bed.chat);
    const auto older = std::make_shared<standin::ReplyGate>();
    // The hold must be in place before F5 is pressed, because it catches the next reply on the
    // route.
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(older));
    bed.setBalance(700);
    pressF5();
    // The first read must be at its gate before the second hold is set up. Otherwise the two gates
    // could not be matched to the older and the newer read.
    ASSERT_TRUE(waitUntil([&] { return older->waiting() == 1; }));

    const auto newer = std::make_shared<standin::ReplyGate>();
    bed.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(newer));
    bed.setBalance(500);
    pressF5();
    older->open();
    // Both conditions are needed: the older answer has been taken as a success, and the newer one
    // is still held. Only then does an unchanged balance show that the older answer was ignored,
    // not that it was late.
    ASSERT_TRUE(waitUntil([&] { return recorder.names().count(QStringLiteral("ChatGetUsageSuccess")) == 1 && newer->waiting() == 1; }));
    // Lets updates that are already queued reach the widgets, so a wrong change to 700 would be
    // visible to the next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(balance(), QStringLiteral("640 Points")) << "the older answer's 700 points replaced what was shown";

    newer->open();
    EXPECT_TRUE(refreshedTo(QStringLiteral("500 Points")));
    // The data kept by the page must match the label, not only the text on screen.
    EXPECT_EQ(bed.page->usage()->points, 500.0);
}

TEST_F(ChatUsagePageTest, AFailureShowsTheToastAndTheEmptyStateAndARefreshRecovers)
{
    // Set before opening so that the very first read fails. It covers one call, so the refresh
    // further down is answered normally.
    bed.standin.server().routes().failNext("dataset/call_kw", 1);
    ChatUsagePage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->shown(), page->emptyState());
    EXPECT_FALSE(page->actionBar()->isVisible());
    ASSERT_EQ(bed.toasts->shown.size(), 1);
    EXPECT_EQ(bed.toasts->shown.front().toast.type, FlushBarType::warning);
    EXPECT_EQ(bed.toasts->shown.front().toast.duration, std::chrono::seconds(2));
    auto* empty = static_cast<VNoContent*>(page->emptyState());
    EXPECT_EQ(empty->titleLabel()->text(), QStringLiteral("No Usage Data Available"));
    EXPECT_EQ(empty->subtitleLabel()->text(), QStringLiteral("Start using the chat to see your usage statistics"));
    EXPECT_EQ(page->refreshButton()->text(), QStringLiteral("Refresh"));

    // The failed page showed no balance, so the 640 awaited next can come only from the read this
    // click starts.
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(refreshedTo(QStringLiteral("640 Points")));
    EXPECT_EQ(page->shown(), page->content());

    // A later failure drops what was shown; F5 brings it back.
    bed.standin.server().routes().failNext("dataset/call_kw", 1);
    pressF5();
    ASSERT_TRUE(waitUntil([&] { return page->shown() == page->emptyState(); }));
    // The recorder keeps earlier toasts, so two means one for each failure and none for the
    // successful refresh in between.
    EXPECT_EQ(bed.toasts->shown.size(), 2);
    pressF5();
    EXPECT_TRUE(refreshedTo(QStringLiteral("640 Points")));
}

TEST_F(ChatUsagePageTest, ScrollingPastTheStartRefreshes)
{
    ChatUsagePage* page = openPage();
    ASSERT_NE(page, nullptr);
    bed.setBalance(321);
    QWidget* viewport = page->scroll()->viewport();
    // The page must already be at its start, so that turning the wheel upwards has nothing left to
    // scroll and counts as a pull past the start.
    ASSERT_EQ(page->scroll()->verticalScrollBar()->value(), 0);
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    for (int notch = 0; notch < 3; ++notch) {
        // An angle of +120 is one wheel notch away from the user, which scrolls towards the start.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
    }
    EXPECT_TRUE(refreshedTo(QStringLiteral("321 Points")));
    // Three notches lead to a single refresh: one read at opening and one for the whole gesture.
    EXPECT_EQ(bed.usageReads(), 2);
}

// The floating button for each plan and balance: whether it shows, what it says and the plan it
// opens the purchase on.
TEST_F(ChatUsagePageTest, TheButtonTowardAPlanForEachPlanAndBalance)
{
    ChatUsagePage* page = openPage();
    ASSERT_NE(page, nullptr);
    StateRecorder<ChatState> recorder(*bed.chat);
    // The arrange step changes only the server's records; the F5 in the loop brings them to the
    // page. A missing pill or label means that the widget is not shown, while a missing slug
    // beside a label means that the purchase opens without a chosen plan.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* balance;
        std::optional<const char*> pill;
        std::optional<const char*> label;
        std::optional<QString> slug;
    };
    // The returned function copies the plan and the points, because it runs later in the loop,
    // when the arguments of this call no longer exist.
    const auto on = [&](std::optional<std::string> plan, double points) {
        return [this, plan, points] {
            bed.setPlan(plan);
            bed.setBalance(points);
        };
    };
    // Keeps the active subscription and its 120 points but takes away its package. This is a
    // different state from having no subscription, where the balance is 0 and the button offers a
    // subscription instead of the free plan.
    const auto withoutPackage = [this] {
        for (const Json& subscription : bed.standin.server().records().all("research.subscription")) {
            if (subscription["partner_id"] == bed.partnerId && subscription["state"] == "active") {
                bed.standin.server().records().write("research.subscription", {subscription["id"].get<standin::RecordId>()},
                                                     {{"package_id", false}, {"remaining_points", 120.0}});
            }
        }
    };
    // The order matters in two places. The case without a package rewrites an active subscription
    // left by the cases before it, and the case without any plan comes last because the checks
    // after the loop need its empty history.
    const std::vector<Case> cases = {
        {"pro with nothing left", on("pro", 0), "0 Points", "Pro", "Get Subscription", QStringLiteral("pro")},
        {"pro with 120", on("pro", 120), "120 Points", "Pro", "Get Max", QStringLiteral("max")},
        {"max with 120", on("max", 120), "120 Points", "Max", std::nullopt, std::nullopt},
        {"max with nothing left", on("max", 0), "0 Points", "Max", "Get Subscription", QStringLiteral("max")},
        {"free with 120", on("free", 120), "120 Points", "FREE", "Get Pro", QStringLiteral("pro")},
        {"premium with 120", on("premium", 120), "120 Points", "PREMIUM", "Get Free", QStringLiteral("free")},
        {"no package with 120", withoutPackage, "120 Points", std::nullopt, "Get Free", QStringLiteral("free")},
        {"no plan at all", [this] { bed.setPlan(std::nullopt); }, "0 Points", std::nullopt, "Get Subscription", std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.arrange();
        // Counts the answers instead of waiting for the balance text. Neighbouring cases such as
        // free and premium both show 120 Points, so a wait on the text would end before the new
        // answer had arrived.
        const qsizetype answered = recorder.names().count(QStringLiteral("ChatGetUsageSuccess"));
        pressF5();
        ASSERT_TRUE(waitUntil([&] { return recorder.names().count(QStringLiteral("ChatGetUsageSuccess")) > answered; }));
        ASSERT_EQ(balance(), QLatin1String(each.balance));
        QWidget* pill = page->content()->balanceCard()->planPill();
        ASSERT_EQ(pill != nullptr, each.pill.has_value());
        if (pill) {
            EXPECT_EQ(pill->findChildren<QLabel*>().last()->text(), QString::fromLatin1(*each.pill));
        }
        // Stops here on a mismatch, so the steps below never click a button that is not shown.
        ASSERT_EQ(page->actionBar()->isVisible(), each.label.has_value());
        if (!each.label) {
            continue;
        }
        EXPECT_EQ(page->actionButton()->text(), QString::fromUtf8(*each.label));
        QTest::mouseClick(page->actionButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return bed.location().path == u"/service-subscribe"; }));
        // Reads the slug back from the opened location, which checks what the purchase page is
        // given and not only the label of the button.
        EXPECT_EQ(ServiceSubscribeArguments::read(bed.location()).slug, each.slug);
        // The next case presses F5 on the usage page, so the test returns there and waits for the
        // route to change back.
        bed.router->pop();
        ASSERT_TRUE(waitUntil([&] { return bed.location().path == u"/chat-usage"; }));
    }
    // Without any subscription there is no transaction to list.
    EXPECT_EQ(textOf(page->content(), "noTransactions"), QStringLiteral("No transactions yet"));
    EXPECT_EQ(textOf(page->content(), "transactionCount"), QStringLiteral("0"));
}

// The server answers a read of the usage only with the reader's own subscriptions, whatever
// partner the read names.
TEST_F(ChatUsagePageTest, AReadNamingAnotherPartnerGetsNothingOfTheirs)
{
    const qint64 other = bed.other().partnerId;
    // Checks that the other person really has an active subscription. If they had none, an empty
    // answer would prove nothing about whose records the server gives out.
    bool theyHaveOne = false;
    for (const Json& subscription : bed.standin.server().records().all("research.subscription")) {
        theyHaveOne = theyHaveOne || (subscription["partner_id"] == other && subscription["state"] == "active");
    }
    ASSERT_TRUE(theyHaveOne);
    ChatRemoteDataSourceImpl raw(bed.service);
    // The filter is written by hand as field, operator and value, so it can name a partner other
    // than the one signed in, whose service sends the read.
    const Json answer = await(raw.getUsage(Json::array({Json::array({"partner_id", "=", other})})));
    // An error object would not pass as an empty result: the answer must be a list, and the list
    // must have no entries.
    ASSERT_TRUE(answer.is_array());
    EXPECT_TRUE(answer.empty()) << answer.dump();
}

// From the settings tab of the running application, with a real click.
TEST(ChatUsageFromSettings, TheSettingsEntryOpensTheDemoPersonsUsage)
{
    RunningApp app;
    ASSERT_TRUE(app.signIn());
    // Waits for the home page to finish its own start before moving on to the settings.
    ASSERT_TRUE(app.waitUntilHomeSettled());
    auto* settings = app.open<SettingsPage>(QStringLiteral("/settings"));
    ASSERT_NE(settings, nullptr);
    auto* entry = settings->findChild<SettingsTile*>(QStringLiteral("usageCredits"));
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton);
    auto* page = app.shownPage<ChatUsagePage>();
    ASSERT_NE(page, nullptr);
    // The content exists only after the first read is answered, so the checks below have to wait
    // for the loading to end.
    ASSERT_TRUE(app.waitFor([&] { return !page->loading(); }));
    ASSERT_NE(page->content(), nullptr);
    EXPECT_EQ(page->content()->balanceCard()->balance()->text(), QStringLiteral("640 Points"));
    // The same figures as in the testbed, here through the whole application: ten rows listed out
    // of fifteen transactions.
    EXPECT_EQ(page->content()->history()->rows().size(), 10u);
    EXPECT_EQ(textOf(page->content(), "transactionCount"), QStringLiteral("15"));
}

} // namespace
} // namespace velmora::test
