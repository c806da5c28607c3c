// The project's papers in the paged list, fed by ProjectBloc over its cache and the stand-in as the
// papers tab feeds it: the first load may come from the cache, a refresh of the list asks the server.

#include "project_testbed.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/data/update_paging_controller.h"
#include "core/network/connection_checker.h"

#include "log_capture.h"
#include "themed_window.h"

#include <QScrollBar>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

class SilentConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

// The owner of the list as the papers tab is: the controller, the page loader handing each page
// request (and its force) to the holder, and the holder's answers fed back.
class PapersOwner : public QObject {
public:
    PapersOwner(ProjectBloc& bloc, qint64 projectId) : bloc_(&bloc), projectId_(projectId)
    {
        bloc.listen(this, [this](const ProjectBloc::StatePtr& state) {
            if (const auto* loaded = dynamic_cast<const ProjectGetArticlesSuccess*>(state.get())) {
                const QList<Article> page(loaded->articles.begin(), loaded->articles.end());
                updatePagingController(controller, page, 0, pageKey_);
            }
        });
    }

    void fetchPage(PageFetch fetch)
    {
        fetches.push_back(fetch);
        pageKey_ = fetch.pageKey;
        bloc_->add(std::make_shared<ProjectGetArticles>(papersOf(projectId_), fetch.pageKey, 0, fetch.force));
    }

    QStringList titles() const
    {
        QStringList titles;
        for (const Article& article : controller.items()) {
            titles << article.title;
        }
        return titles;
    }

    PagingController<Article> controller;
    std::vector<PageFetch> fetches;

private:
    ProjectBloc* bloc_;
    qint64 projectId_;
    int pageKey_ = 0;
};

VPagedRows<Article> paperRows()
{
    return {.height = [](const Article&, int, int) { return 48; },
            .paint = [](QPainter& painter, const VPagedRowContext& row, const Article& article, int) {
                painter.drawText(row.rect, Qt::AlignVCenter, article.title);
            }};
}

// The record reads the stand-in answered since the capture began.
int recordReads(const LogCapture& log)
{
    const QStringList lines = log.lines();
    return int(std::count_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(QStringLiteral("[Standin] POST /api/dataset/call_kw"));
    }));
}

class PapersListRefresh : public ProjectTest {
protected:
    AppInternetConnectionCubit connectivity{std::make_shared<SilentConnection>(), 0ms};
    ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 600)};
};

TEST_F(PapersListRefresh, TheFirstPageAfterARefreshReachesTheHolderForcedAndTheServerOnce)
{
    const qint64 projectId = serverProject().id;
    addPaper(projectId, "Village banking");
    auto bloc = makeBloc();

    // The papers were read within the hour: the box holds them.
    {
        PapersOwner earlier(*bloc, projectId);
        earlier.fetchPage({});
        ASSERT_TRUE(waitUntil([&] { return earlier.controller.itemCount() > 0; }));
    }
    addPaper(projectId, "Rural credit unions");

    PapersOwner owner(*bloc, projectId);
    std::optional<LogCapture> log(std::in_place);
    auto* list = window.add(new VInfiniteScrolling(
        owner.controller, paperRows(), {.fetchPage = [&owner](PageFetch fetch) { owner.fetchPage(fetch); }},
        connectivity));
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(waitUntil([&] { return owner.controller.itemCount() > 0; }));
    EXPECT_EQ(recordReads(*log), 0) << "the first page came from the cache";
    EXPECT_FALSE(owner.titles().contains(QStringLiteral("Rural credit unions")));

    log.emplace();
    list->listView()->setFocus();
    QTest::keyClick(list->listView(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return owner.titles().contains(QStringLiteral("Rural credit unions")); }));
    EXPECT_EQ(recordReads(*log), 1) << "one request, to the server";
    EXPECT_EQ(owner.fetches, (std::vector<PageFetch>{{.pageKey = 0, .force = false}, {.pageKey = 0, .force = true}}));
}

} // namespace
} // namespace velmora::test
