// The project cache follows the server's bus: changes of the person's project and papers made on the
// stand-in reach the client over a real websocket, and the cache re-reads or drops what they name.

#include "project_testbed.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "features/project/data/services/project_db_sync_service.h"

#include "bus/bus_hub.h"
#include "log_capture.h"

namespace velmora::test {
namespace {

// Changes records on the server or pushes notices by hand, then waits until the project box shows
// the effect. The fixture starts the sync service, connects the socket, waits for the bus to count
// the connection and only then reads the project and its papers, so each test begins with a filled
// cache and a live bus. Notices arrive later than the call that causes them, so tests poll the
// box; where nothing may change, a later notice or a log line marks that the earlier one was
// handled.
class ProjectSync : public ProjectTest {
protected:
    ProjectSync()
    {
        // Listening starts before the connection is made, so a notice that arrives right after
        // connecting finds the service ready.
        sync.startListening();
        await(socket->connect());
        // The client's connect can finish before the server has registered the partner on the bus,
        // and a change written in between would reach nobody. It throws because fatal GoogleTest
        // assertions cannot be used in a constructor.
        if (!waitUntil([&] { return bed.standin.server().bus().connectionCount(partnerId) > 0; })) {
            throw std::runtime_error("the bus did not connect");
        }
        // What the screens had read before the changes: the project and its papers.
        cached = *await(repository->getProject(partnerId, false)).value();
        // Only success is checked; the call is made for its effect, which is that the papers are
        // stored in the box.
        if (!await(repository->getArticles(papersOf(cached.id), false, 0, 0))) {
            throw std::runtime_error("the papers could not be read");
        }
    }

    // The cached papers' titles, in their cached order.
    QStringList cachedTitles()
    {
        QStringList titles;
        for (const Article& article : await(local->loadArticles())) {
            titles.append(article.title);
        }
        return titles;
    }

    // Needs a cached project: held gives null for an empty key, and value can only be called on a
    // JSON object.
    QString cachedProjectName() { return QString::fromStdString(held(ProjectLocalDataSource::kProjectKey).value("name", "")); }

    std::unique_ptr<AppSocketCubit> socket = bed.makeCubit();
    // The shared pointer has a deleter that does nothing, because the unique pointer above owns
    // the socket and a second delete would be an error. The socket is declared first so that it
    // outlives the service using it.
    ProjectDbSyncService sync{{.socket = std::shared_ptr<AppSocketCubit>(socket.get(), [](AppSocketCubit*) {}),
                               .users = bed.users,
                               .repository = repository,
                               .local = local}};
    // The project as it was read during set-up. It does not follow later changes, so tests use it
    // as the state to compare with.
    Project cached;
};

TEST_F(ProjectSync, AProjectChangedOnTheServerIsReadAgain)
{
    records().write("project.project", {cached.id}, {{"name", "Mobile money, savings and credit"}});
    EXPECT_TRUE(waitUntil([&] { return cachedProjectName() == "Mobile money, savings and credit"; }));
}

TEST_F(ProjectSync, ANoticesIdNamesARecordNeverItsOwner)
{
    LogCapture log;
    // Read as a partner, this id would find no project and empty the cache.
    bed.standin.pushNotification(partnerId, "project.project/write", {{"id", partnerId + 500}});
    // The log line shows that the notice led to a completed read, so the checks below do not pass
    // merely because nothing has happened yet. The capture starts before the push so that the line
    // cannot be missed.
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("saved to the local database")); }));
    EXPECT_EQ(held(ProjectLocalDataSource::kProjectKey).value("id", 0), cached.id);
    EXPECT_TRUE(held(ProjectLocalDataSource::kArticlesKey).is_array());
}

TEST_F(ProjectSync, ATaskWrittenThroughTheRoutesRefreshesTheCachedCounts)
{
    // A copy taken before the task is created. The new task has one sub-task, yet the ongoing
    // count has to rise by exactly 1, so the sub-task is not counted.
    const ProjectMilestone milestone = cached.milestones[1];
    ASSERT_TRUE(await(repository->createTask({{"name", "Book the hall"}, {"milestone_id", milestone.id}, {"sub_tasks", {"Call"}}})));
    EXPECT_TRUE(waitUntil([&] {
        const auto project = await(local->loadProject());
        return project && project->milestones[1].ongoingTaskCount == milestone.ongoingTaskCount + 1;
    }));
}

TEST_F(ProjectSync, ANewProjectOfThePersonReplacesTheCachedOneAndItsPapers)
{
    // Moves the server's clock on so that the new project is later than the first one and is read
    // as the person's newest.
    bed.standin.advanceClock(5);
    const qint64 newer = records().create("project.project", {{"name", "Second project"}, {"partner_id", partnerId}, {"type", "other"}});
    EXPECT_TRUE(waitUntil([&] { return held(ProjectLocalDataSource::kProjectKey).value("id", 0) == newer; }));
    // The cached papers belonged to the old project, so they are dropped and not kept under the
    // new one.
    EXPECT_TRUE(held(ProjectLocalDataSource::kArticlesKey).is_null());
}

TEST_F(ProjectSync, ADeletionClearsTheCacheOnlyWhenItNamesTheCachedProject)
{
    const Article kept = await(local->loadArticles()).front();
    // Another id first, then a paper deletion as a marker: once the marker is handled, so was the first.
    bed.standin.pushNotification(partnerId, "project.project/unlink", {{"ids", {cached.id + 1000, cached.id + 1001}}});
    // A deletion that names no ids at all must leave the cache alone as well.
    bed.standin.pushNotification(partnerId, "project.project/unlink", {{"ids", Json::array()}});
    bed.standin.pushNotification(partnerId, "project.article/unlink", {{"ids", {*kept.id}}});
    ASSERT_TRUE(waitUntil([&] { return !cachedTitles().contains(kept.title); }));
    EXPECT_EQ(held(ProjectLocalDataSource::kProjectKey).value("id", 0), cached.id);

    // A real deletion of the cached project this time, which has to clear both the project and its
    // papers.
    records().unlink("project.project", {cached.id});
    EXPECT_TRUE(waitUntil([&] { return held(ProjectLocalDataSource::kProjectKey).is_null(); }));
    EXPECT_TRUE(held(ProjectLocalDataSource::kArticlesKey).is_null());
}

TEST_F(ProjectSync, ANewPaperIsAddedAtTheEndAndAChangedOneReplacedInPlace)
{
    const QStringList before = cachedTitles();
    ASSERT_EQ(before.size(), 5);

    const qint64 added = addPaper(cached.id, "Village savings and loans");
    ASSERT_TRUE(waitUntil([&] { return cachedTitles().size() == 6; }));
    EXPECT_EQ(cachedTitles().back(), "Village savings and loans");
    // The first five titles are compared in order, so a list that was sorted or read again in
    // another order would fail.
    EXPECT_EQ(cachedTitles().mid(0, 5), before);

    const qint64 second = *await(local->loadArticles())[1].id;
    records().write("project.article", {second}, {{"title", "Agent networks in East Africa, revised"}});
    // QStringList::value gives an empty string when the index is out of range, so polling cannot
    // fail on a short list.
    ASSERT_TRUE(waitUntil([&] { return cachedTitles().value(1) == "Agent networks in East Africa, revised"; }));
    EXPECT_EQ(cachedTitles().size(), 6) << "replaced, not added";

    records().unlink("project.article", {added});
    EXPECT_TRUE(waitUntil([&] { return cachedTitles().size() == 5; }));
    EXPECT_FALSE(cachedTitles().contains("Village savings and loans"));
}

TEST_F(ProjectSync, APaperThatIsNotTheCachedProjectsStaysOut)
{
    const qint64 other = records().create("project.project", {{"name", "Old project"}, {"partner_id", partnerId}, {"type", "other"}});
    // Creating the project re-reads the person's newest project; put the first one back on top.
    bed.standin.advanceClock(5);
    // With the clock moved on, this write makes the first project the latest one again. The
    // supervisor is a good sign to wait for, since no earlier cached copy had this value.
    records().write("project.project", {cached.id}, {{"supervisor", "Prof. Odhiambo"}});
    ASSERT_TRUE(waitUntil([&] {
        return held(ProjectLocalDataSource::kProjectKey).value("supervisor", "") == "Prof. Odhiambo";
    }));
    // Only the project's own papers are cached: the list was dropped with the swap; read it again.
    ASSERT_TRUE(await(repository->getArticles(papersOf(cached.id), true, 0, 0)));
    const QStringList before = cachedTitles();

    addPaper(other, "A paper of the old project");
    // Someone else's paper id pushed to this person changes nothing either.
    bed.standin.pushNotification(partnerId, "project.article/write", {{"id", 999999}});
    // Sent last, so once this title is cached the two notices before it have been handled. The
    // list may then differ from the earlier one by this title only.
    addPaper(cached.id, "Marker");
    ASSERT_TRUE(waitUntil([&] { return cachedTitles().contains("Marker"); }));
    QStringList expected = before;
    expected.append("Marker");
    EXPECT_EQ(cachedTitles(), expected);
}

TEST_F(ProjectSync, ANoticeThatCannotBeReadIsSkippedAndTheRestOfTheFrameStillCounts)
{
    LogCapture log;
    const Article first = await(local->loadArticles()).front();
    // Three notices in one frame: a payload that is text, an id that is text, and a valid
    // deletion. The valid one comes last, so its effect proves that the two before it did not stop
    // the loop.
    bed.standin.pushNotifications(partnerId, {{"project.article/write", "not a map"},
                                              {"project.project/write", {{"id", "seven"}}},
                                              {"project.article/unlink", {{"ids", {*first.id}}}}});
    EXPECT_TRUE(waitUntil([&] { return !cachedTitles().contains(first.title); }));
    EXPECT_TRUE(log.contains(QStringLiteral("[ProjectDbSyncService] 🔥 [Exception]")));
}

TEST_F(ProjectSync, NothingIsReadForSomebodyWhoSignedOut)
{
    // Removes the signed-in person on the client while the socket stays connected, so the notice
    // still arrives and the service itself has to turn it down.
    await(bed.users->clearBoxes());
    LogCapture log;
    bed.standin.pushNotification(partnerId, "project.project/write", {{"id", cached.id}});
    EXPECT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("nobody is signed in")); }));
    EXPECT_EQ(held(ProjectLocalDataSource::kProjectKey).value("name", ""), cached.name.toStdString());
}

} // namespace
} // namespace velmora::test
