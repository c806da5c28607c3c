// The largest hostile inputs the stripping helpers, the HTML sanitiser, the cache reader and the reply parser are tested
// with: time per call and the peak heap of one call ("peak_heap"). Each should stay well under 50 ms and 50 MB in a
// release build; the reply of 100,000 names, 2.5 MB of text, takes some tens of milliseconds each way.

#include "heap_peak.h"

#include "core/common/rich_text/html_sanitizer.h"
#include "core/utils/html_text.h"
#include "core/utils/json_document.h"
#include "core/utils/json_reading.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace velmora {
namespace {

QString nestedDivs()
{
    return QStringLiteral("<div>").repeated(100'000) + QStringLiteral("deep"); // 500 KB
}

QString commentOpeners()
{
    return QStringLiteral("<!--").repeated(50'000); // 200 KB
}

QString unclosedQuotes()
{
    return QStringLiteral("<a title=\"x").repeated(20'000); // 220 KB
}

// Formatting elements that differ by their attributes, reopened in every paragraph.
QString reopenedFormatting()
{
    QString html = QStringLiteral("<p>");
    for (int i = 0; i < 3000; ++i) {
        html += QStringLiteral("<b id=%1>").arg(i);
    }
    return html + QStringLiteral("</p>") + QStringLiteral("<p>x</p>").repeated(3000);
}

QString longBody()
{
    return QStringLiteral("<p>Results: p < 0.05 and <b>n</b> > 30, see <a href=\"https://example.org/x?a=1&amp;b=2\">"
                          "the paper</a>.</p>\n")
        .repeated(40'000); // 4.3 MB
}

void strip(benchmark::State& state, QString (*helper)(const QString&), QString (*input)())
{
    const QString text = input();
    const auto once = [&] { benchmark::DoNotOptimize(helper(text)); };
    for (auto _ : state) {
        once();
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
    bench::reportPeakHeap(state, once);
}

BENCHMARK_CAPTURE(strip, StripHtmlTags_NestedDivs, helpers::stripHtmlTags, nestedDivs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, StripHtmlTags_CommentOpeners, helpers::stripHtmlTags, commentOpeners)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, StripHtmlTags_UnclosedQuotes, helpers::stripHtmlTags, unclosedQuotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, StripHtmlTags_ReopenedFormatting, helpers::stripHtmlTags, reopenedFormatting)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, StripHtmlTags_LongBody, helpers::stripHtmlTags, longBody)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, StripHtml_NestedDivs, helpers::stripHtml, nestedDivs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, StripHtml_CommentOpeners, helpers::stripHtml, commentOpeners)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, StripHtml_UnclosedQuotes, helpers::stripHtml, unclosedQuotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, StripHtml_LongBody, helpers::stripHtml, longBody)->Unit(benchmark::kMillisecond);

QString sanitize(const QString& html)
{
    return sanitizeHtml(html).html;
}

BENCHMARK_CAPTURE(strip, SanitizeHtml_NestedDivs, sanitize, nestedDivs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, SanitizeHtml_CommentOpeners, sanitize, commentOpeners)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, SanitizeHtml_UnclosedQuotes, sanitize, unclosedQuotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, SanitizeHtml_ReopenedFormatting, sanitize, reopenedFormatting)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strip, SanitizeHtml_LongBody, sanitize, longBody)->Unit(benchmark::kMillisecond);

// A cache value nested a million levels deep, as a tampered box file could hold it: refused, not built.
void ParseDeepCacheValue(benchmark::State& state)
{
    const std::string text = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    const auto once = [&] { benchmark::DoNotOptimize(json::parse(text)); };
    for (auto _ : state) {
        once();
    }
    bench::reportPeakHeap(state, once);
}
BENCHMARK(ParseDeepCacheValue)->Unit(benchmark::kMillisecond);

// A reply that is one map of 100,000 distinct names (2.5 MB), as a hostile server could send it.
std::string manyNames()
{
    std::string text = "{";
    for (int i = 0; i < 100'000; ++i) {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

// The same map with a "-0" in it, which only the general parser reads.
std::string manyNamesForTheGeneralParser()
{
    std::string text = manyNames();
    text.back() = ',';
    return text + "\"zero\":-0}";
}

void parseManyNames(benchmark::State& state, std::string (*input)(), bool inPlace)
{
    const std::string text = input();
    const auto once = [&] {
        if (inPlace) {
            benchmark::DoNotOptimize(JsonDocument::parse(text));
        } else {
            benchmark::DoNotOptimize(json::parse(text));
        }
    };
    for (auto _ : state) {
        once();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    bench::reportPeakHeap(state, once);
}
BENCHMARK_CAPTURE(parseManyNames, Json_ManyNames, manyNames, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parseManyNames, JsonGeneral_ManyNames, manyNamesForTheGeneralParser, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(parseManyNames, JsonDocument_ManyNames, manyNames, true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
