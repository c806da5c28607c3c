// The research progress board over the stand-in: the notices of a real research run as the bus
// brings them (progress rows, the sources count and the pictures, the report rows that replace the
// progress), the countdown face, the states that carry no frame, a frame taken once, its height,
// and animations that repaint only what moves.

#include "core/common/widgets/v_overlapping_avatar.h"
#include "core/services/images/image_loader.h"
#include "core/theme/contrast.h"
#include "core/theme/theme_controller.h"
#include "features/chat/presentation/widgets/chat_typing_indicator.h"
#include "features/chat/presentation/widgets/logs_board/chat_countdown_face.h"
#include "features/chat/presentation/widgets/logs_board/chat_logs_board.h"
#include "features/chat/presentation/widgets/logs_board/chat_logs_row.h"
#include "features/chat/presentation/widgets/logs_board/pulsing_mark.h"

#include "async.h"
#include "bus/bus_hub.h"
#include "chat_room_testbed.h"
#include "themed_window.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// Counts the paints each watched view receives.
class PaintCounter : public QObject {
public:
    void watch(QWidget* view)
    {
        view->installEventFilter(this);
        counts[view] = 0;
    }
    void reset()
    {
        for (auto& [view, count] : counts) {
            count = 0;
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++counts[watched];
        }
        return false;
    }
    std::map<QObject*, int> counts;
};

standin::Json logNotice(const char* output, const char* content = "running_subquery_research", const char* type = "logs")
{
    return {{"type", type}, {"content", content}, {"output", output}, {"metadata", nullptr}};
}

class ChatLogsBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bot = bed.botChannel();
        await(bed.socket->connect());
        ASSERT_TRUE(waitUntil([this] { return bed.standin.server().bus().connectionCount(bed.partnerId) > 0; }));
    }

    ChatLogsBoard* makeBoard(bool countingDown = false, QWidget* countdown = nullptr)
    {
        board = window.add(new ChatLogsBoard({.socket = bed.socket,
                                              .images = images,
                                              .channelId = bot,
                                              .timings = {.pulseHalfCycle = 500ms, .entrance = 40ms, .follow = 40ms}},
                                             countdown, countingDown));
        EXPECT_TRUE(window.showReady());
        EXPECT_TRUE(waitUntil([this] { return !board->hasPendingRows(); }));
        return board;
    }

    // The notices to the person as one frame, heard by the bus holder.
    void push(const std::vector<standin::BusMessage>& notices)
    {
        QSignalSpy frames(bed.socket.get(), &StateNotifier::stateChanged);
        ASSERT_GT(bed.standin.pushNotifications(bed.partnerId, notices), 0);
        ASSERT_TRUE(waitUntil([&] { return frames.count() > 0 && (!board || !board->hasPendingRows()); }));
    }

    void pushLog(const standin::Json& notice) { push({{"research/logs", notice}}); }

    // Asks the assistant for a research report in the person's assistant channel.
    void askForResearch()
    {
        const auto agents = await(bed.repository->getAgents(true));
        ASSERT_TRUE(agents.has_value());
        std::optional<qint64> research;
        for (const ChatAgent& agent : *agents) {
            if (agent.slug == QLatin1String("research")) {
                research = agent.id;
            }
        }
        ASSERT_TRUE(research);
        const Json post{{"body", "What is a cohort study?"}, {"message_type", "comment"},
                        {"subtype_xmlid", "mail.mt_comment"}, {"parent_id", nullptr},
                        {"attachment_ids", Json::array()}, {"agent_type_id", *research},
                        {"action_type", nullptr}, {"selected_article_ids", nullptr},
                        {"temp_message_id", 77}, {"resend_message_id", nullptr}};
        ChatRemoteDataSourceImpl remote(bed.service);
        await(remote.sendMessage(Json::array(), bot, Json::object(), post));
    }

    std::vector<QString> rowTexts() const
    {
        std::vector<QString> texts;
        for (int i = 0; i < board->rowCount(); ++i) {
            if (board->row(i)->content()) {
                texts.push_back(board->row(i)->text());
            }
        }
        return texts;
    }

    ChatRoomTestbed bed;
    qint64 bot = 0;
    QTemporaryDir pictureCache;
    std::shared_ptr<ImageLoader> images =
        std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = bed.service, .cacheFolder = pictureCache.path()});
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(1000, 800)};
    ChatLogsBoard* board = nullptr;
};

// What the board shows after each frame of a research run, read as the frame is heard.
struct Moment {
    int logs = 0;
    bool hasReport = false;
    std::vector<QString> rows;
    QString sources;
    bool sourcesShown = false;
    int headerPictures = 0;
    bool newestSearching = false;
    bool newestTyping = false;
    int rowPictures = 0;
};

TEST_F(ChatLogsBoardTest, FollowsAResearchRunFromItsProgressToItsReport)
{
    makeBoard();
    std::vector<Moment> moments;
    bool answered = false;
    bed.socket->listen(board, [&answered](const AppSocketCubit::StatePtr& state) {
        AppSocketCubit::forEachNotification(state, [&answered](const Json& notification) {
            answered = answered || notification.value("message", Json::object()).value("type", "") == "research/points_update";
        });
    });
    // Each moment is the board once it made the rows of what it took.
    QObject::connect(board, &ChatLogsBoard::rowsChanged, board, [this, &moments] {
        Moment moment{.logs = int(board->logs().logs().size()), .hasReport = board->logs().hasReport(), .rows = rowTexts(),
                      .sources = board->sourcesText(), .sourcesShown = !board->sources()->isHidden(),
                      .headerPictures = board->headerPictures() ? board->headerPictures()->circles() : 0};
        for (int i = 0; i < board->rowCount(); ++i) {
            const auto& content = board->row(i)->content();
            if (content && !content->older) {
                moment.newestSearching = board->row(i)->isSearching();
                moment.newestTyping = board->row(i)->typing() && board->row(i)->typing()->isVisibleTo(board);
            }
            if (content && content->images) {
                moment.rowPictures = board->row(i)->pictures()->circles() + board->row(i)->pictures()->extra();
            }
        }
        moments.push_back(std::move(moment));
    });

    askForResearch();
    ASSERT_TRUE(waitUntil([this, &answered] { return answered && !board->hasPendingRows(); })) << "the research run never ended";

    // The run's first line, then a search under way: "Searching..." under the newest row only.
    const auto searching = std::find_if(moments.begin(), moments.end(), [](const Moment& m) { return m.newestSearching; });
    ASSERT_NE(searching, moments.end());
    EXPECT_FALSE(searching->hasReport);
    EXPECT_EQ(int(searching->rows.size()), searching->logs);
    EXPECT_TRUE(searching->rows.front().startsWith(QStringLiteral("🔎 Starting the research task")));

    // Sources counted in the header as they are added; the pictures gathered under their row and in the header.
    const auto gathered = std::find_if(moments.begin(), moments.end(), [](const Moment& m) { return m.headerPictures > 0; });
    ASSERT_NE(gathered, moments.end());
    EXPECT_TRUE(gathered->sourcesShown);
    EXPECT_TRUE(gathered->sources.startsWith(QStringLiteral("Sources Found ")));
    EXPECT_GT(gathered->rowPictures, 0);
    EXPECT_TRUE(gathered->rows.back().contains(QStringLiteral("new images from the sources")));
    const int sourceCount = gathered->sources.section(QLatin1Char(' '), -1).toInt();
    EXPECT_GT(sourceCount, 0);

    // The first report row replaces the progress rows; the report's newest row has the typing bubble.
    const auto reported = std::find_if(moments.begin(), moments.end(), [](const Moment& m) { return m.hasReport; });
    ASSERT_NE(reported, moments.end());
    EXPECT_EQ(reported->rows.size(), 1u);
    EXPECT_TRUE(reported->newestTyping);
    EXPECT_FALSE(reported->newestSearching);
    // The sources still counted while the report is written.
    EXPECT_EQ(reported->sources, gathered->sources);

    // Every report row listed, in order; "report_written" never.
    const Moment& last = moments.back();
    EXPECT_GT(last.rows.size(), 1u);
    EXPECT_EQ(int(last.rows.size()), int(board->logs().shown().size()));
    for (const QString& text : last.rows) {
        EXPECT_FALSE(text.contains(QStringLiteral("Report written")));
    }
}

TEST_F(ChatLogsBoardTest, OlderProgressRowsFadeAndReportRowsNever)
{
    makeBoard();
    pushLog(logNotice("first"));
    ASSERT_EQ(board->rowCount(), 1);
    EXPECT_TRUE(board->row(0)->isSearching()) << "a search under way, as the newest row";
    pushLog(logNotice("second", "added_source_url"));
    ASSERT_EQ(board->rowCount(), 2);
    EXPECT_FALSE(board->row(0)->isSearching()) << "only under the newest row";
    const AppTheme& theme = appTheme(board);
    EXPECT_NE(board->row(0)->textColor(), theme.colors.onSurface);
    EXPECT_GE(contrastRatio(board->row(0)->textColor(), theme.colors.surface), 4.5);
    EXPECT_EQ(board->row(1)->textColor(), theme.colors.onSurface);
    EXPECT_FALSE(board->row(1)->isSearching()) << "only a search under way says Searching...";

    pushLog(logNotice("report one", "writing_report", "report"));
    pushLog(logNotice("report two", "writing_report", "report"));
    EXPECT_EQ(rowTexts(), (std::vector<QString>{"report one", "report two"}));
    EXPECT_EQ(board->row(0)->textColor(), theme.colors.onSurface);
    EXPECT_FALSE(board->row(0)->typing() && board->row(0)->typing()->isVisibleTo(board));
    EXPECT_TRUE(board->row(1)->typing()->isVisibleTo(board));
}

TEST_F(ChatLogsBoardTest, TakesTheFrameCurrentWhenMadeOnceAndNothingFromOtherStates)
{
    pushLog(logNotice("the notice that started the run"));
    makeBoard();
    ASSERT_EQ(board->logs().logs().size(), 1u);

    // Redrawn and resized while that frame is still the current state: taken once.
    window.resize(1200, 900);
    board->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(board->logs().logs().size(), 1u);
    EXPECT_EQ(board->rowCount(), 1);

    // The connection drops and comes back: those states carry no frame.
    QSignalSpy states(bed.socket.get(), &StateNotifier::stateChanged);
    bed.standin.server().bus().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return dynamic_cast<const AppSocketConnected*>(bed.socket->state().get()) != nullptr
                                       && states.count() >= 2; }));
    EXPECT_EQ(board->logs().logs().size(), 1u);
    EXPECT_EQ(board->rowCount(), 1);

    // Another conversation's notice is not this board's.
    standin::Json theirs = logNotice("elsewhere");
    theirs["channel_id"] = bot + 1000;
    pushLog(theirs);
    EXPECT_EQ(board->logs().logs().size(), 1u);
}

TEST_F(ChatLogsBoardTest, CountsDownThenListsWhatCameMeanwhile)
{
    auto* face = new ChatCountdownFace(5);
    makeBoard(true, face);
    EXPECT_TRUE(face->isVisible());
    EXPECT_FALSE(board->list()->isVisible());
    EXPECT_EQ(face->title(), QStringLiteral("Your request will begin in:"));
    for (int seconds = 5; seconds >= 1; --seconds) {
        face->setSeconds(seconds);
        EXPECT_EQ(accessibleName(face->ring()), QString::number(seconds));
    }

    // A notice during the countdown is kept, and listed once the countdown is over.
    pushLog(logNotice("early"));
    EXPECT_EQ(board->rowCount(), 0);
    board->setCountingDown(false);
    EXPECT_FALSE(face->isVisible());
    EXPECT_TRUE(board->list()->isVisible());
    EXPECT_EQ(rowTexts(), std::vector<QString>{"early"});
    EXPECT_TRUE(board->mark()->isVisible());
}

TEST_F(ChatLogsBoardTest, StartsWithItsMarkAloneAtItsShareOfTheWindowHeight)
{
    makeBoard();
    EXPECT_TRUE(board->mark()->isVisible());
    EXPECT_FALSE(board->sources()->isVisible());
    EXPECT_EQ(board->headerPictures(), nullptr);
    EXPECT_EQ(board->rowCount(), 0);
    EXPECT_EQ(board->height(), 480); // 60 % of 800 on a desktop-sized window
    window.resize(700, 600);
    ASSERT_TRUE(waitUntil([this] { return board->height() == 270; })); // 45 % below 800 wide
}

TEST_F(ChatLogsBoardTest, AnimationsRepaintOnlyWhatMoves)
{
    makeBoard();
    pushLog(logNotice("first"));
    ASSERT_TRUE(waitUntil([this] { return !board->entrance() && board->follow().state() == QAbstractAnimation::Stopped; }));
    QCoreApplication::processEvents();

    PaintCounter paints;
    paints.watch(&window);
    paints.watch(board);
    paints.watch(board->list()->widget());
    paints.watch(board->row(0));
    paints.watch(board->mark());

    // A pulse of the mark.
    board->mark()->pulse().setCurrentTime(250);
    QCoreApplication::processEvents();
    EXPECT_GT(paints.counts[board->mark()], 0);
    EXPECT_EQ(paints.counts[&window], 0);
    EXPECT_EQ(paints.counts[board], 0);

    // A row sliding in: the rows already there and everything around stay as they are.
    pushLog(logNotice("second"));
    ASSERT_NE(board->entrance(), nullptr);
    QCoreApplication::processEvents();
    paints.reset();
    board->entrance()->setCurrentTime(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.counts[&window], 0);
    EXPECT_EQ(paints.counts[board], 0);
    EXPECT_EQ(paints.counts[board->list()->widget()], 0);
    EXPECT_EQ(paints.counts[board->row(0)], 0);
}

} // namespace
} // namespace velmora::test
