// The cache policy's two costs: answering a list from its box, and saving a server answer.
// Fetch*: fetchData end to end with the box work on its worker thread; Time is what the caller waits
// (hops through the event loop included), CPU is what the UI thread itself spends. Database*: the
// same box work done synchronously, which is what the UI thread would pay without the worker.

#include "async.h"
#include "core/data/base_local_data_source_impl.h"
#include "core/data/base_local_db_keys.h"
#include "core/data/box_database.h"
#include "core/data/box_store.h"
#include "core/data/fetch_data.h"
#include "core/data/generate_hash.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace velmora {
namespace {

const QString kSlug = QStringLiteral("courses");

// A server record of typical size (about 300 bytes of JSON).
Json record(int id)
{
    return {{"id", id},
            {"name", "Research methods " + std::to_string(id)},
            {"description", "<p>How to plan, run and report a study, with worked examples.</p>"},
            {"write_date", "2026-12-01 10:00:00"},
            {"list_price", 49.5},
            {"research_points", 10},
            {"is_published", true},
            {"author_id", {{"id", 7}, {"name", "Ovik"}}},
            {"tag_ids", Json::array({3, 5, 8})},
            {"image_128", false}};
}

Json records(int count)
{
    Json list = Json::array();
    for (int id = 1; id <= count; ++id) {
        list.push_back(record(id));
    }
    return list;
}

Json query(int limit)
{
    return {{"domain", Json::array({Json::array({"is_published", "=", true})})}, {"offset", 0}, {"limit", limit}};
}

// A box in a fresh folder with a local data source over it.
struct CachedList {
    QTemporaryDir folder;
    BoxStore store{folder.path()};
    std::shared_ptr<Box> box = *test::await(store.openBox(QStringLiteral("libraryBox")));
    std::shared_ptr<BaseLocalDataSourceImpl> local = std::make_shared<BaseLocalDataSourceImpl>(box);

    // The server "answers" with a copy of the list, as a parsed reply would be a new value.
    FetchDataRequest<Json> request(std::shared_ptr<const Json> answer, int limit, bool force)
    {
        return {
            .slug = kSlug,
            .localDataSource = local,
            .query = query(limit),
            .force = force,
            .remoteFetch = [answer = std::move(answer)]() -> QCoro::Task<Json> { co_return *answer; },
            .cachedKeys = {kSlug},
            .localRead = [](BoxValues& values) -> std::optional<Json> {
                const auto list = values.find(kSlug);
                return list == values.end() ? std::nullopt : std::optional(std::move(list->second));
            },
            .localSave = [](const Json& list, BoxBatch& batch) { batch.put(kSlug, list); },
        };
    }
};

void FetchCacheHit50(benchmark::State& state)
{
    CachedList list;
    test::await(fetchData(list.request(std::make_shared<const Json>(records(50)), 50, true)));
    const auto unused = std::make_shared<const Json>();
    // One caller awaiting hit after hit inside the running event loop, as a screen's holder does.
    const auto caller = [&]() -> QCoro::Task<> {
        for (auto _ : state) {
            auto hit = co_await fetchData(list.request(unused, 50, false));
            if (!hit || hit->size() != 50) {
                state.SkipWithError("not answered from the box");
                break;
            }
        }
    };
    test::await(caller());
}
BENCHMARK(FetchCacheHit50)->Unit(benchmark::kMicrosecond);

void FetchSave1000(benchmark::State& state)
{
    CachedList list;
    const auto answer = std::make_shared<const Json>(records(1000));
    for (auto _ : state) {
        if (!test::await(fetchData(list.request(answer, 1000, true)))) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(FetchSave1000)->Unit(benchmark::kMicrosecond);

// One small value there and back: the price of the worker thread alone.
void BoxGetSmallValue(benchmark::State& state)
{
    CachedList list;
    test::await(list.box->set(QStringLiteral("k"), 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(test::await(list.box->get(QStringLiteral("k"))));
    }
}
BENCHMARK(BoxGetSmallValue)->Unit(benchmark::kMicrosecond);

void DatabaseCacheHit50(benchmark::State& state)
{
    QTemporaryDir folder;
    auto db = std::move(*BoxDatabase::open(QStringLiteral("libraryBox"), folder.filePath(QStringLiteral("b.box"))));
    BoxBatch batch;
    batch.put(kSlug, records(50));
    batch.put(BaseLocalDbKeys::lastDomain(kSlug), generateHash(query(50))->toStdString());
    batch.put(BaseLocalDbKeys::lastOffset(kSlug), 0);
    batch.put(BaseLocalDbKeys::lastUpdate(kSlug), 0);
    (void)db->write(batch);
    for (auto _ : state) {
        benchmark::DoNotOptimize(db->get(BaseLocalDbKeys::lastUpdate(kSlug)));
        benchmark::DoNotOptimize(db->get(BaseLocalDbKeys::lastDomain(kSlug)));
        benchmark::DoNotOptimize(generateHash(query(50)));
        benchmark::DoNotOptimize(db->get(BaseLocalDbKeys::lastOffset(kSlug)));
        benchmark::DoNotOptimize(db->get(kSlug));
    }
}
BENCHMARK(DatabaseCacheHit50)->Unit(benchmark::kMicrosecond);

void DatabaseSave1000(benchmark::State& state)
{
    QTemporaryDir folder;
    auto db = std::move(*BoxDatabase::open(QStringLiteral("libraryBox"), folder.filePath(QStringLiteral("b.box"))));
    const Json answer = records(1000);
    for (auto _ : state) {
        BoxBatch batch;
        batch.put(kSlug, answer);
        batch.put(BaseLocalDbKeys::lastDomain(kSlug), generateHash(query(1000))->toStdString());
        batch.put(BaseLocalDbKeys::lastOffset(kSlug), 0);
        batch.put(BaseLocalDbKeys::lastUpdate(kSlug), 0);
        benchmark::DoNotOptimize(db->write(batch));
    }
}
BENCHMARK(DatabaseSave1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velmora
