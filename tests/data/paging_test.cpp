#include "core/data/paging_controller.h"
#include "core/data/update_paging_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

QList<Json> records(int from, int to)
{
    QList<Json> list;
    for (int id = from; id <= to; ++id) {
        list.append(Json{{"id", id}, {"name", "Record " + std::to_string(id)}});
    }
    return list;
}

std::vector<int> idsOf(const QList<Json>& items)
{
    std::vector<int> ids;
    for (const Json& item : items) {
        ids.push_back(item["id"].get<int>());
    }
    return ids;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) {
        ids.push_back(id);
    }
    return ids;
}

struct PageCase {
    const char* name;
    int listedUpTo; // the controller lists records 1..listedUpTo before the page
    int fetchedFrom, fetchedTo;
    int pageSize;
    int pageKey;
    std::optional<bool> isLastPage;
    std::vector<int> expectedIds;
    std::optional<int> expectedNextKey;
};

void PrintTo(const PageCase& page, std::ostream* out)
{
    *out << page.name;
}

class UpdatePagingControllerTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(UpdatePagingControllerTest, AppendsTheNewItemsOfThePage)
{
    const PageCase& c = GetParam();
    PagingController<Json> controller;
    if (c.listedUpTo > 0) {
        controller.appendPage(records(1, c.listedUpTo), c.listedUpTo);
    }
    QSignalSpy changes(&controller, &PagingNotifier::changed);

    updatePagingController(controller, records(c.fetchedFrom, c.fetchedTo), c.pageSize, c.pageKey, c.isLastPage);

    EXPECT_EQ(idsOf(controller.items()), c.expectedIds);
    EXPECT_EQ(controller.nextPageKey(), c.expectedNextKey);
    EXPECT_EQ(changes.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, UpdatePagingControllerTest,
    ::testing::Values(
        PageCase{"FullPageContinues", 0, 1, 25, 25, 0, std::nullopt, range(1, 25), 25},
        PageCase{"OverlappingPageSkipsListedItems", 50, 46, 70, 25, 50, std::nullopt, range(1, 70), 70},
        PageCase{"ShortPageIsTheLast", 0, 1, 10, 25, 0, std::nullopt, range(1, 10), std::nullopt},
        PageCase{"PageSizeZeroMakesEveryPageTheLast", 0, 1, 25, 0, 0, std::nullopt, range(1, 25), std::nullopt},
        PageCase{"PageOfListedItemsOnlyIsAnEmptyLastPage", 25, 1, 25, 25, 25, std::nullopt, range(1, 25),
                 std::nullopt},
        PageCase{"GivenLastPageEndsAFullPage", 0, 1, 25, 25, 0, true, range(1, 25), std::nullopt},
        PageCase{"GivenNotLastContinuesAShortPage", 0, 1, 10, 25, 0, false, range(1, 10), 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Records other than JSON maps are told apart by their id member.
struct Course {
    int id;
    QString title;
};

TEST(UpdatePagingController, RecordsAreToldApartByTheirId)
{
    PagingController<Course> controller;
    controller.appendPage({{1, QStringLiteral("Statistics")}, {2, QStringLiteral("Ethics")}}, 2);
    updatePagingController<Course>(controller, {{2, QStringLiteral("Ethics")}, {3, QStringLiteral("Writing")}}, 2, 2);

    ASSERT_EQ(controller.items().size(), 3);
    EXPECT_EQ(controller.items()[2].title, QStringLiteral("Writing"));
    EXPECT_EQ(controller.nextPageKey(), 3);
}

TEST(ProcessPagingControllerError, RecordsTheErrorAndKeepsTheListedItems)
{
    PagingController<Json> empty;
    processPagingControllerError(empty, QStringLiteral("Something went wrong. Please try again."));
    EXPECT_EQ(empty.error(), std::optional(QStringLiteral("Something went wrong. Please try again.")));
    EXPECT_EQ(empty.status(), PagingStatus::firstPageError);

    // A failed later page leaves the items and the key as they were, and the list offers a retry of
    // that key after its last item (it would otherwise wait for the page for ever).
    PagingController<Json> filled;
    filled.appendPage(records(1, 25), 25);
    QSignalSpy changes(&filled, &PagingNotifier::changed);
    QSignalSpy appended(&filled, &PagingNotifier::itemsAppended);
    processPagingControllerError(filled, QStringLiteral("Connection refused"));
    EXPECT_EQ(filled.error(), std::optional(QStringLiteral("Connection refused")));
    EXPECT_EQ(idsOf(filled.items()), range(1, 25));
    EXPECT_EQ(filled.nextPageKey(), 25);
    EXPECT_EQ(filled.status(), PagingStatus::subsequentPageError);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(appended.count(), 0);
}

TEST(PagingController, TellsWhichRowsAPageAddedAndWhenTheListEmptied)
{
    PagingController<Json> controller;
    QSignalSpy appended(&controller, &PagingNotifier::itemsAppended);
    QSignalSpy reset(&controller, &PagingNotifier::itemsReset);
    QSignalSpy requested(&controller, &PagingNotifier::pageRequested);

    controller.appendPage(records(1, 25), 25);
    controller.appendPage(records(26, 40), 40);
    controller.appendLastPage({});
    ASSERT_EQ(appended.count(), 2) << "an empty page adds no rows";
    EXPECT_EQ(appended.at(0), (QList<QVariant>{0, 25}));
    EXPECT_EQ(appended.at(1), (QList<QVariant>{25, 15}));

    controller.requestPage(40);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0), 40);

    controller.refresh();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(controller.itemCount(), 0);
}

TEST(PagingController, StatusFollowsItemsKeyAndError)
{
    PagingController<Json> controller;
    EXPECT_EQ(controller.status(), PagingStatus::loadingFirstPage);
    EXPECT_EQ(controller.nextPageKey(), 0);

    controller.appendLastPage({});
    EXPECT_EQ(controller.status(), PagingStatus::noItemsFound);

    controller.refresh();
    EXPECT_EQ(controller.status(), PagingStatus::loadingFirstPage);
    controller.appendPage(records(1, 25), 25);
    EXPECT_EQ(controller.status(), PagingStatus::ongoing);
    controller.setError(QStringLiteral("Connection refused"));
    EXPECT_EQ(controller.status(), PagingStatus::subsequentPageError);
    controller.appendLastPage(records(26, 30));
    EXPECT_EQ(controller.status(), PagingStatus::completed);
    EXPECT_EQ(controller.error(), std::nullopt);

    controller.refresh();
    EXPECT_TRUE(controller.items().isEmpty());
    EXPECT_EQ(controller.nextPageKey(), 0);
    EXPECT_EQ(controller.status(), PagingStatus::loadingFirstPage);
}

} // namespace
} // namespace velmora
