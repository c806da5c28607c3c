// The project repository over the project box and the stand-in: what the cache answers, when the server
// is asked, and what goes from the cache with the project.

#include "project_testbed.h"

#include "core/data/base_local_db_keys.h"

#include <chrono>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// These tests read through the repository and then look at the raw box entries with `held`, so
// what was answered and what was stored are checked separately.
class ProjectCache : public ProjectTest {
protected:
    // The answer has two layers: a false Result means the read failed, while a true Result holding
    // nullopt means it succeeded and there is no project. The partner is optional because a
    // default argument can't name the member `partnerId`.
    Result<std::optional<Project>> project(bool force = false, std::optional<qint64> partner = std::nullopt)
    {
        return await(repository->getProject(partner.value_or(partnerId), force));
    }

    Result<ProjectArticlesResponse> papers(qint64 projectId, bool force = false)
    {
        return await(repository->getArticles(papersOf(projectId), force, 0, 0));
    }

    // Runs the check with the server off the network, so only the cache can answer.
    template <class Check>
    void offline(Check&& check)
    {
        // A failed ASSERT inside the check returns from the check alone, so the server is still
        // started again and the rest of the test goes on.
        bed.standin.stop();
        check();
        bed.standin.start();
    }

    // The server's order is kept, so comparing two of these lists checks the order and the number
    // of papers as well as their titles.
    static std::vector<QString> titles(const ProjectArticlesResponse& response)
    {
        std::vector<QString> titles;
        for (const Article& article : response.articles) {
            titles.push_back(article.title);
        }
        return titles;
    }
};

TEST_F(ProjectCache, TheProjectIsCachedForAnHour)
{
    const auto first = project();
    // The first test is for the Result and the second for the optional inside it; both must hold
    // before the double dereferences below.
    ASSERT_TRUE(first && *first);
    EXPECT_EQ(held(ProjectLocalDataSource::kProjectKey)["id"], (*first)->id);

    offline([&] {
        const auto cached = project();
        ASSERT_TRUE(cached && *cached) << describe(failureIn(cached)).toStdString();
        EXPECT_EQ((*cached)->name, (*first)->name);
        EXPECT_EQ((*cached)->milestones.size(), (*first)->milestones.size());
        EXPECT_FALSE(project(true)) << "a forced read asks the server";
        EXPECT_FALSE(project(false, partnerId + 1000)) << "another partner's query asks the server";
        // One millisecond past the hour, so the test doesn't depend on what happens at exactly
        // sixty minutes. It comes last because the reads above need an entry that is still fresh.
        clock->advance(1h + 1ms);
        EXPECT_FALSE(project()) << "after an hour the server is asked";
    });
    // The same expired read succeeds once the server is back, so the failure above came from
    // asking it.
    EXPECT_TRUE(project());
}

TEST_F(ProjectCache, AProjectTheServerNoLongerHasLeavesTheCacheWithItsPapers)
{
    const Project cached = **project();
    ASSERT_TRUE(papers(cached.id));
    // Without this check the null expected after the removal would also pass if the papers had
    // never been stored.
    ASSERT_TRUE(held(ProjectLocalDataSource::kArticlesKey).is_array());

    records().unlink("project.project", {cached.id});
    // The cached project is still fresh here, so the read has to be forced to learn of the
    // removal. The answer is a success without a project, not a failure.
    const auto gone = project(true);
    ASSERT_TRUE(gone);
    EXPECT_EQ(*gone, std::nullopt);
    EXPECT_TRUE(held(ProjectLocalDataSource::kProjectKey).is_null());
    EXPECT_TRUE(held(ProjectLocalDataSource::kArticlesKey).is_null());
    EXPECT_TRUE(held(BaseLocalDbKeys::lastDomain(ProjectLocalDataSource::kArticlesKey)).is_null());
    // Nothing cached: the next read, within the hour, asks the server again.
    offline([&] { EXPECT_FALSE(project()); });
}

TEST_F(ProjectCache, ANewerProjectReplacesTheCachedOneAndItsPapersGo)
{
    const Project first = **project();
    ASSERT_TRUE(papers(first.id));
    bed.standin.advanceClock(5);
    const qint64 newer = records().create("project.project", {{"name", "Second project"}, {"partner_id", partnerId}, {"type", "other"}});

    const auto read = project(true);
    ASSERT_TRUE(read && *read);
    EXPECT_EQ((*read)->id, newer);
    EXPECT_EQ(held(ProjectLocalDataSource::kProjectKey)["id"], newer);
    EXPECT_TRUE(held(ProjectLocalDataSource::kArticlesKey).is_null()) << "the papers were the first project's";
}

TEST_F(ProjectCache, AnUnreadableCachedProjectIsAskedOfTheServer)
{
    ASSERT_TRUE(project());
    // The entry is present and recent but its id is text instead of a number. The read below isn't
    // forced, so it must find the entry unusable by itself, ask the server and overwrite it.
    ASSERT_TRUE(await(box->set(ProjectLocalDataSource::kProjectKey, Json{{"id", "not a number"}})));
    const auto read = project();
    ASSERT_TRUE(read && *read);
    EXPECT_EQ(held(ProjectLocalDataSource::kProjectKey)["id"], (*read)->id);
}

TEST_F(ProjectCache, ThePapersAreCachedAndReplacedByEachServerAnswer)
{
    const qint64 projectId = serverProject().id;
    const auto first = papers(projectId);
    ASSERT_TRUE(first);
    // Five papers to begin with. Below one is added and one removed, 5 + 1 - 1 = 5, so the count
    // alone can't show that the list changed; the last id and the titles do.
    EXPECT_EQ(first->length, 5);

    offline([&] {
        const auto cached = papers(projectId);
        ASSERT_TRUE(cached) << describe(failureIn(cached)).toStdString();
        EXPECT_EQ(cached->length, 5) << "the cached answer counts the cached papers";
        EXPECT_EQ(titles(*cached), titles(*first));
    });

    const qint64 added = addPaper(projectId, "Savings groups online");
    const auto firstPaper = first->articles.front().id.value();
    records().unlink("project.article", {firstPaper});
    const auto fresh = papers(projectId, true);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->articles.size(), 5u);
    EXPECT_EQ(fresh->articles.back().id, added);

    offline([&] {
        const auto cached = papers(projectId);
        ASSERT_TRUE(cached);
        EXPECT_EQ(titles(*cached), titles(*fresh)) << "the cache holds the server's last answer, nothing older";
    });
}

// An empty list is a successful answer, yet it doesn't serve later reads: the same query fails
// once the server is off, where a stored list of papers would have answered.
TEST_F(ProjectCache, AnEmptyPaperListIsAskedOfTheServerAgain)
{
    const qint64 empty = records().create("project.project", {{"name", "Fresh project"}, {"partner_id", partnerId}, {"type", "other"}});
    const auto none = papers(empty);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->length, 0);
    offline([&] { EXPECT_FALSE(papers(empty)); });
}

TEST_F(ProjectCache, TasksAndWritesAlwaysGoToTheServer)
{
    const Project cached = **project();
    const qint64 milestone = cached.milestones[1].id;
    const auto tasks = await(repository->getTasks(boardOf(milestone)));
    ASSERT_TRUE(tasks);
    EXPECT_GE(tasks->tasks.size(), 4u);

    offline([&] {
        // The same board was read successfully just above, so a network failure here shows that
        // its tasks weren't kept for later reads.
        EXPECT_EQ(failureIn(await(repository->getTasks(boardOf(milestone)))).kind, FailureKind::Network);
        EXPECT_EQ(failureIn(await(repository->updateProject(cached.id, {{"name", "Offline"}}))).kind, FailureKind::Network);
    });
    EXPECT_TRUE(await(repository->updateProject(cached.id, {{"name", "Online again"}})));
    // A title of one space is refused by the server itself. That gives ServerRefusal with the
    // server's own message, unlike the Network kind seen while it is off.
    const Failure refused = failureIn(await(repository->createTask({{"name", " "}, {"milestone_id", milestone}})));
    EXPECT_EQ(refused.kind, FailureKind::ServerRefusal);
    EXPECT_EQ(refused.message, "The task needs a title.");
    EXPECT_EQ(failureIn(await(repository->markMilestoneComplete(cached.milestones[2].id))).kind, FailureKind::ServerRefusal);
}

TEST_F(ProjectCache, APaperIsReadOnlyFromTheProjectItIsAskedFor)
{
    const Project cached = **project();
    const qint64 paper = addPaper(cached.id, "Village banking");
    const auto found = await(repository->getArticle(paper, cached.id));
    ASSERT_TRUE(found && *found);
    EXPECT_EQ((**found).title, "Village banking");

    // Made after `cached` was read, so `cached.id` still names the first project. The paper below
    // exists on the server, but asking for it under that id gives a success holding nothing.
    const qint64 other = records().create("project.project", {{"name", "Old project"}, {"partner_id", partnerId}, {"type", "other"}});
    const qint64 elsewhere = addPaper(other, "Elsewhere");
    const auto notHere = await(repository->getArticle(elsewhere, cached.id));
    ASSERT_TRUE(notHere);
    EXPECT_EQ(*notHere, std::nullopt);
}

} // namespace
} // namespace velmora::test
