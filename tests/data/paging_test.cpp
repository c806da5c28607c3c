/*
 * Checks the list model behind paged views. PagingController holds the items, the next page key
 * and the error, derives its status from the three, and reports changes through the signals of
 * PagingNotifier. updatePagingController sits in front of it: it drops records already listed,
 * decides whether the page is the last, and appends the rest. A missing next key means the list is
 * complete. QSignalSpy objects record what a view would be told, and must be created before the
 * change they are to witness.
 */
#include "core/data/paging_controller.h"
#include "core/data/update_paging_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace velmora {
namespace {

// Both ends are included: records(26, 40) gives 15 records and records(4, 4) gives one.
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
    // Inclusive ids of the fetched page. They may overlap the listed ones, as when 46..70 arrives
    // after 1..50.
    int fetchedFrom, fetchedTo;
    int pageSize;
    int pageKey;
    // With nullopt the page size decides; a given value overrides it in either direction.
    std::optional<bool> isLastPage;
    std::vector<int> expectedIds;
    // nullopt means that no page follows.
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
        // The key equals the number of records listed, as it would after real pages. With
        // listedUpTo at 0 the controller keeps its initial state.
        controller.appendPage(records(1, c.listedUpTo), c.listedUpTo);
    }
    // Created after the first append, so it counts the update alone. One changed signal is due
    // even when the page adds no new record.
    QSignalSpy changes(&controller, &PagingNotifier::changed);

    updatePagingController(controller, records(c.fetchedFrom, c.fetchedTo), c.pageSize, c.pageKey, c.isLastPage);

    EXPECT_EQ(idsOf(controller.items()), c.expectedIds);
    EXPECT_EQ(controller.nextPageKey(), c.expectedNextKey);
    EXPECT_EQ(changes.count(), 1);
}

// A page counts as full by what was fetched, while the key advances by what was new. For
// OverlappingPageSkipsListedItems, 46..70 is 25 records for a page size of 25, so the list goes
// on; 20 of them are new, so the key becomes 50 + 20 = 70. A full page with nothing new ends the
// list, since its key would stay at 25 and the same page would be asked for again.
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
    // Two records fill the page size of 2, so the list goes on. Id 2 is listed already, so only id
    // 3 is added and the key becomes 2 + 1 = 3, not 4.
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
    // An error changes the status but adds no rows, so changed is due once and itemsInserted not
    // at all.
    QSignalSpy changes(&filled, &PagingNotifier::changed);
    QSignalSpy appended(&filled, &PagingNotifier::itemsInserted);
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
    QSignalSpy appended(&controller, &PagingNotifier::itemsInserted);
    QSignalSpy reset(&controller, &PagingNotifier::itemsReset);
    QSignalSpy requested(&controller, &PagingNotifier::pageRequested);

    controller.appendPage(records(1, 25), 25);
    controller.appendPage(records(26, 40), 40);
    controller.appendLastPage({});
    ASSERT_EQ(appended.count(), 2) << "an empty page adds no rows";
    // The arguments are the first new row and the number of rows. Records 26..40 start at row 25,
    // counted from zero, and are 15 in number.
    EXPECT_EQ(appended.at(0), (QList<QVariant>{0, 25}));
    EXPECT_EQ(appended.at(1), (QList<QVariant>{25, 15}));

    controller.requestPage(40);
    ASSERT_EQ(requested.count(), 1);
    // The force flag is left at its default, so this also checks that a request without a refresh
    // before it is not forced.
    EXPECT_EQ(requested.at(0).at(0).value<PageFetch>(), (PageFetch{.pageKey = 40}));

    controller.refresh();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(controller.itemCount(), 0);
}

// One edit in place of a list of records 1..5 whose next page key is 5.
struct EditCase {
    const char* name;
    // Returns whether the list changed. insertAtStart has no such result to pass on, so its case
    // returns true itself.
    std::function<bool(PagingController<Json>&)> edit;
    std::vector<int> expectedIds;
    std::optional<int> expectedNextKey;
    // The signal the edit tells the view by, with its arguments; none when nothing changed.
    const char* signal;
    // In the signal's own order: first row and count for inserted and removed, the row for
    // replaced, the old and new row for moved.
    QList<QVariant> arguments;
};

void PrintTo(const EditCase& edit, std::ostream* out)
{
    *out << edit.name;
}

class PagingControllerEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(PagingControllerEdit, ChangesTheListInPlaceAndSaysWhere)
{
    const EditCase& c = GetParam();
    PagingController<Json> controller;
    controller.appendPage(records(1, 5), 5);
    QSignalSpy inserted(&controller, &PagingNotifier::itemsInserted);
    QSignalSpy removed(&controller, &PagingNotifier::itemsRemoved);
    QSignalSpy moved(&controller, &PagingNotifier::itemMoved);
    QSignalSpy replaced(&controller, &PagingNotifier::itemReplaced);
    QSignalSpy reset(&controller, &PagingNotifier::itemsReset);
    // A QSignalSpy cannot be copied, so the map holds pointers. The reset spy stays out of it
    // because no edit may raise that signal.
    const std::map<std::string, QSignalSpy*> spies{
        {"itemsInserted", &inserted}, {"itemsRemoved", &removed}, {"itemMoved", &moved}, {"itemReplaced", &replaced}};

    // An empty signal name marks an edit that finds nothing: it must return false, and since no
    // spy has that name, all four are then required to stay silent. Comparing with std::string
    // compares the text and not the pointers.
    EXPECT_EQ(c.edit(controller), c.signal != std::string()) << "false when the id is not listed";
    EXPECT_EQ(idsOf(controller.items()), c.expectedIds);
    EXPECT_EQ(controller.nextPageKey(), c.expectedNextKey);
    for (const auto& [name, spy] : spies) {
        if (name == c.signal) {
            ASSERT_EQ(spy->count(), 1) << name;
            EXPECT_EQ(spy->at(0), c.arguments);
        } else {
            EXPECT_EQ(spy->count(), 0) << name;
        }
    }
    EXPECT_EQ(reset.count(), 0) << "nothing starts over";
}

// The next key follows the number of listed records, so the next page starts where the list ends:
// inserting two turns 5 into 7, removing one turns it into 4, and replacing or moving leaves it. A
// target beyond the end is cut to the last row, so moving id 2 to 40 reports the rows 1 and 4.
INSTANTIATE_TEST_SUITE_P(
    Edits, PagingControllerEdit,
    ::testing::Values(
        EditCase{"InsertAtStart", [](auto& c) { c.insertAtStart(records(6, 7)); return true; }, {6, 7, 1, 2, 3, 4, 5}, 7,
                 "itemsInserted", {0, 2}},
        EditCase{"ReplaceById",
                 [](auto& c) { return c.replace(Json{{"id", 3}, {"name", "Renamed"}}); },
                 {1, 2, 3, 4, 5}, 5, "itemReplaced", {2}},
        EditCase{"ReplaceOfAnUnlistedId", [](auto& c) { return c.replace(Json{{"id", 9}}); }, {1, 2, 3, 4, 5}, 5, "", {}},
        EditCase{"RemoveById", [](auto& c) { return c.remove(Json(2)); }, {1, 3, 4, 5}, 4, "itemsRemoved", {1, 1}},
        EditCase{"RemoveOfAnUnlistedId", [](auto& c) { return c.remove(Json(9)); }, {1, 2, 3, 4, 5}, 5, "", {}},
        EditCase{"MoveToTheStart", [](auto& c) { return c.move(Json(4), 0); }, {4, 1, 2, 3, 5}, 5, "itemMoved", {3, 0}},
        EditCase{"MoveDown", [](auto& c) { return c.move(Json(1), 3); }, {2, 3, 4, 1, 5}, 5, "itemMoved", {0, 3}},
        EditCase{"MovePastTheEndGoesToTheEnd", [](auto& c) { return c.move(Json(2), 40); }, {1, 3, 4, 5, 2}, 5,
                 "itemMoved", {1, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PagingController, AnEditOfTheLastPageLeavesItTheLast)
{
    PagingController<Json> controller;
    // A finished list has no key to shift. Inserting and removing must leave it absent, because
    // any number there would reopen the list and ask for another page.
    controller.appendLastPage(records(1, 3));
    controller.insertAtStart(records(4, 4));
    ASSERT_TRUE(controller.remove(Json(1)));
    EXPECT_EQ(controller.nextPageKey(), std::nullopt);
    EXPECT_EQ(controller.status(), PagingStatus::completed);
    EXPECT_TRUE(controller.replace(Json{{"id", 2}, {"name", "Renamed"}}));
    EXPECT_EQ(controller.items().at(1)["name"], "Renamed");
}

TEST(PagingController, OnlyTheFirstPageAskedForAfterARefreshIsForced)
{
    PagingController<Json> controller;
    QSignalSpy requested(&controller, &PagingNotifier::pageRequested);
    const auto request = [&](int index) { return requested.at(index).at(0).value<PageFetch>(); };

    controller.requestPage(0);
    controller.appendPage(records(1, 25), 25);
    controller.requestPage(25);
    // Marks the next request as forced. The first requestPage(0) after it uses up the mark, so the
    // second one goes out unforced.
    controller.refresh();
    controller.requestPage(0);
    controller.requestPage(0); // the same page asked for again: the server was asked already
    ASSERT_EQ(requested.count(), 4);
    EXPECT_EQ(request(0), (PageFetch{.pageKey = 0, .force = false})) << "the first load may come from the cache";
    EXPECT_EQ(request(1), (PageFetch{.pageKey = 25, .force = false}));
    EXPECT_EQ(request(2), (PageFetch{.pageKey = 0, .force = true}));
    EXPECT_EQ(request(3), (PageFetch{.pageKey = 0, .force = false}));
}

TEST(PagingController, StatusFollowsItemsKeyAndError)
{
    PagingController<Json> controller;
    // Key 0 with no items is the state of a list not yet loaded. An empty last page leaves the
    // items empty too, but takes the key away, and that is what tells noItemsFound from
    // loadingFirstPage.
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
    // A page that arrives clears the earlier error; if the error stayed, the status could not
    // reach completed.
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
