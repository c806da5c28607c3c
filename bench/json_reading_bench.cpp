// Reading a server record with the reading rules: the cost every cached list pays per element.

#include "core/utils/json_reading.h"

#include <benchmark/benchmark.h>

namespace velmora::json {
namespace {

// Parsed during static initialisation, so the timed loop pays for reading fields, not for parsing
// text. Two fields differ from the type asked of them below: research_points is the integer 10
// read as a double, and pinned_at is false where text is wanted.
const Json kRecord = Json::parse(R"({
  "id": 4211, "body": "<p>Here are the sources.</p>", "date": "2026-12-01 10:00:00",
  "message_type": "comment", "research_points": 10, "author_id": {"id": 7, "name": "Ovik"},
  "attachment_ids": [], "pinned_at": false, "state": "done"
})");

void ReadRecord(benchmark::State& state)
{
    for (auto _ : state) {
        auto id = required<qint64>(kRecord, "id");
        auto body = typedOr<QString>(kRecord, "body", QString());
        auto date = optional<QString>(kRecord, "date");
        auto points = typedOr<double>(kRecord, "research_points", 0.0);
        auto author = required<Map>(kRecord, "author_id");
        auto pinned = typedOrNone<QString>(kRecord, "pinned_at");
        // Without these calls the compiler could drop reads whose results go unused.
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(body);
        benchmark::DoNotOptimize(date);
        benchmark::DoNotOptimize(points);
        benchmark::DoNotOptimize(author);
        benchmark::DoNotOptimize(pinned);
    }
}
BENCHMARK(ReadRecord);

} // namespace
} // namespace velmora::json
