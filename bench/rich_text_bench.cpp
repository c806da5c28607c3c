// An assistant's answer of 20,000 characters with 50 formulas, as the conversation shows it: built into a
// document (clean-up, markdown, formula layout), laid out at a chat column's width, and drawn. Reports
// the time per answer and the heap the built document holds ("held_heap"); then hostile answers of
// 100 KB and more, built and laid out. Run offscreen: QT_QPA_PLATFORM=offscreen velmora_rich_text_bench

#include "heap_peak.h"

#include "core/common/rich_text/markdown_document.h"
#include "core/common/rich_text/rich_text_objects.h"
#include "core/theme/app_theme.h"
#include "core/theme/text_theme.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace velmora {
namespace {

// Used both as the text width in built() and as the width of the picture in
// BuildLayOutAndDrawAnswer, so the drawing covers exactly the column that was laid out. Changing
// it moves every figure here, since another width wraps the text into another number of lines.
constexpr int kColumnWidth = 760;

// Must keep five entries: answer() picks from it with a literal `% 5`, not with the array's size,
// so a shorter array would be read past its end and a sixth entry would never be used.
const QString kInline[] = {
    QStringLiteral("\\(d = \\frac{\\mu_1 - \\mu_2}{\\sigma}\\)"),
    QStringLiteral("\\(\\alpha = 0.05\\)"),
    QStringLiteral("\\(x_i^2 + y_i^2\\)"),
    QStringLiteral("\\(\\sqrt{n} \\cdot \\bar{x}\\)"),
    QStringLiteral("\\(P(A \\mid B)\\)"),
};

// Five entries for the same reason as kInline. Over ten sections each one appears twice, section 0
// and section 5 both taking the first.
const QString kDisplay[] = {
    QStringLiteral("\\[ n = \\frac{2 (z_{1-\\alpha/2} + z_{1-\\beta})^2}{d^2} \\]"),
    QStringLiteral("\\[ f(x) = \\frac{1}{\\sigma\\sqrt{2\\pi}} \\exp\\left( -\\frac{(x-\\mu)^2}{2\\sigma^2} \\right) \\]"),
    QStringLiteral("\\begin{aligned} \\sum_{i=1}^{n} i &= \\frac{n(n+1)}{2} \\\\ \\int_0^\\infty e^{-x^2}\\,dx &= "
                   "\\frac{\\sqrt{\\pi}}{2} \\end{aligned}"),
    QStringLiteral("\\[ A = \\begin{pmatrix} 1 & 0 \\\\ 0 & \\lambda \\end{pmatrix} \\]"),
    QStringLiteral("\\[ |x| = \\begin{cases} x & x \\ge 0 \\\\ -x & x < 0 \\end{cases} \\]"),
};

// Ten sections, each with a heading, prose with four inline formulas and a reference, a list, a
// display formula and a small table: 50 formulas, about 20,000 characters.
QString answer()
{
    QString text;
    for (int section = 0; section < 10; ++section) {
        text += QStringLiteral("## Step %1: what the data say\n\n").arg(section + 1);
        for (int paragraph = 0; paragraph < 2; ++paragraph) {
            // The single arg() fills %1, the lowest marker, with the reference number; the
            // two-argument arg() then fills %2 and %3 together. Neighbouring formulas are taken,
            // wrapping at five: section 3, paragraph 1 gets entries (3 + 1) % 5 = 4 and (3 + 1 +
            // 1) % 5 = 0.
            text += QStringLiteral(
                "The study compares **two teaching methods** across *three schools*, and a difference counts when "
                "p < 0.05 and n > 30 [%1]. With %2 and %3 the estimate is stable; the spread of the scores stays "
                "within the range that earlier work reported for comparable cohorts, so the design needs no change "
                "before the pilot. ")
                        .arg(section + 1)
                        .arg(kInline[(section + paragraph) % 5], kInline[(section + paragraph + 1) % 5]);
            text += QStringLiteral("A further check of the assumptions gives nothing unexpected.\n\n");
        }
        text += QStringLiteral(
            "Before the analysis, the team checks the records against the schools' own lists and resolves every "
            "difference with the school's office; a log of each change is kept beside the data.\n\n");
        text += QStringLiteral(
            "In practice the choice of the level and of the power is made before any data are seen, and it is "
            "written down in the study's plan so that nobody can adjust it afterwards. The schools agreed to the "
            "same calendar, the same examination and the same marking scheme; the teachers were trained together, "
            "and an observer visited each class twice to check that the method was applied as planned. Missing "
            "scores are handled by multiple imputation, and a sensitivity analysis repeats every test on the "
            "complete cases only. None of these steps changes the conclusion, but each of them makes the result "
            "easier to trust and to repeat in another setting, which is what a reader of the report will ask for "
            "first when the findings are presented to the department.\n\n");
        // The asterisks inside the backticks are code, which markdown keeps as they stand, so the
        // list has a code span and a link to handle as well as plain items.
        text += QStringLiteral("- Check the effect size against `**earlier studies**`.\n"
                               "- Keep the level fixed before looking at the data.\n"
                               "- Report [the full analysis](https://example.org/analysis) in the appendix.\n\n");
        // The blank line after the formula ends its block, so that the table's first row starts
        // one of its own.
        text += kDisplay[section % 5] + QStringLiteral("\n\n");
        text += QStringLiteral("| Effect | d | n per group |\n|---|---|---|\n| Small | 0.2 | 393 |\n| Medium | 0.5 | 63 |\n\n");
    }
    return text;
}

std::unique_ptr<QTextDocument> built(const QString& text, const RichTextStyle& style)
{
    auto document = std::make_unique<QTextDocument>();
    MarkdownDocument::build(*document, text, style);
    // Without a width the document would keep each paragraph on one line, and the layout would
    // skip the wrapping that a chat column needs.
    document->setTextWidth(kColumnWidth);
    // QTextDocument lays out lazily. Asking for the size makes it finish the whole layout, so that
    // cost falls inside the caller's timed loop; the value itself is not needed.
    document->size(); // laid out
    return document;
}

void BuildAndLayOutAnswer(benchmark::State& state)
{
    const QString text = answer();
    // Checked before anything is timed, so that shortening the text in answer() stops the run
    // instead of quietly giving better times. The size counts UTF-16 units, not bytes.
    if (text.size() < 20'000) {
        state.SkipWithError("the answer is shorter than 20,000 characters");
        return;
    }
    const RichTextStyle style = RichTextStyle::of(AppTheme::dark(), textTheme().bodyMedium);
    for (auto _ : state) {
        // The document is a temporary, so each iteration also pays for destroying it.
        benchmark::DoNotOptimize(built(text, style));
    }
    // Read after the loop, when its documents are gone, and before `kept` is built: the difference
    // is then what this one live document holds. Reading it any later would leave part of the
    // document out.
    const std::int64_t before = bench::heapInUseBytes();
    const auto kept = built(text, style);
    // Where the heap is not counted, the counter is left out rather than shown with a meaningless
    // number.
    if (bench::heapIsCounted()) {
        state.counters["held_heap"] = benchmark::Counter(double(bench::heapInUseBytes() - before),
                                                         benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
    }
    state.counters["characters"] = double(text.size());
    // Counted in the built document, not in the source text, so a formula that was not recognised
    // lowers the figure from the expected 50.
    state.counters["formulas"] = double(RichTextObjects::of(*kept).formulas().size());
    bench::reportPeakHeap(state, [&] { benchmark::DoNotOptimize(built(text, style)); });
}
BENCHMARK(BuildAndLayOutAnswer)->Unit(benchmark::kMillisecond);

// The same, drawn onto a picture as the conversation's first paint does.
void BuildLayOutAndDrawAnswer(benchmark::State& state)
{
    const QString text = answer();
    const RichTextStyle style = RichTextStyle::of(AppTheme::dark(), textTheme().bodyMedium);
    for (auto _ : state) {
        const auto document = built(text, style);
        // The height is known only after layout, so the picture is made anew for each document.
        // The cast drops any fraction: a height of 900.6 gives 900 rows.
        QImage picture(kColumnWidth, int(document->size().height()), QImage::Format_ARGB32_Premultiplied);
        // Declared after the picture so that it is destroyed first; a painter must end before the
        // device it paints on goes away.
        QPainter painter(&picture);
        document->drawContents(&painter);
        benchmark::DoNotOptimize(picture.bits());
    }
}
BENCHMARK(BuildLayOutAndDrawAnswer)->Unit(benchmark::kMillisecond);

// Answers of 100 KB made to cost the document the most: each is built and laid out at a chat column's
// width as above, and should stay under 100 ms in a release build.
QString emphasisRuns()
{
    // Two characters, 50,000 times. Apart from the first, each asterisk has a letter on both
    // sides, so by the CommonMark rules it can both open and close emphasis, and the parser has to
    // pair them all up.
    return QStringLiteral("*a").repeated(50'000);
}

QString oneLongLine()
{
    // A single word: the line breaker finds no space anywhere in its 100,000 characters.
    return QString(u'x').repeated(100'000);
}

QString tableWithoutDelimiterRow()
{
    // Ten characters a line with the line break, so 10,000 lines make 100,000. Unlike the table in
    // answer(), no `|---|` line follows the first row.
    return QStringLiteral("| a | b |\n").repeated(10'000);
}

QString listItems()
{
    return QStringLiteral("- a\n").repeated(25'000);
}

QString inlineFormulas()
{
    return QStringLiteral("\\(x\\)").repeated(20'000);
}

QString references()
{
    // Three characters each, 99,000 in all, with nothing between one reference and the next.
    return QStringLiteral("[1]").repeated(33'000);
}

// Each kind that has a limit of its own, just within it: table cells, list items, formulas.
QString eachKindWithinItsLimit()
{
    // A row has two cells, so half the cell limit less one row stays two cells below it: a limit
    // of 1,000 would give 499 rows and 998 cells. The cells are also taken off the block limit
    // before the list items are counted, with 10 blocks to spare. The blank lines keep table, list
    // and formulas apart. Since repeated() gives an empty string for a count below one, limits set
    // too close together would silently drop a kind.
    return QStringLiteral("| a | b |\n").repeated(MarkdownDocument::kMaxTableCells / 2 - 1) + QStringLiteral("\n") +
           QStringLiteral("- a\n").repeated(MarkdownDocument::kMaxBlocks - MarkdownDocument::kMaxTableCells - 10) +
           QStringLiteral("\n") + QStringLiteral("\\(x\\)").repeated(MarkdownDocument::kMaxPieces - 10);
}

// `input` is one of the functions above, called once before the timing, so making the text costs
// the figures nothing.
void BuildAndLayOutHostileAnswer(benchmark::State& state, QString (*input)())
{
    const QString text = input();
    const RichTextStyle style = RichTextStyle::of(AppTheme::dark(), textTheme().bodyMedium);
    for (auto _ : state) {
        benchmark::DoNotOptimize(built(text, style));
    }
    const auto kept = built(text, style);
    state.counters["characters"] = double(text.size());
    // Taken from the document after the build, to be read beside "characters": the gap is what the
    // build did not carry over as text. A paragraph separator counts as a character too.
    state.counters["shown_characters"] = double(kept->characterCount());
    state.counters["blocks"] = double(kept->blockCount());
    bench::reportPeakHeap(state, [&] { benchmark::DoNotOptimize(built(text, style)); });
}
// The second argument becomes part of the reported name, as in
// BuildAndLayOutHostileAnswer/EmphasisRuns, so a benchmark filter can pick out one kind of input.
BENCHMARK_CAPTURE(BuildAndLayOutHostileAnswer, EmphasisRuns, emphasisRuns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndLayOutHostileAnswer, OneLongLine, oneLongLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndLayOutHostileAnswer, TableWithoutDelimiterRow, tableWithoutDelimiterRow)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndLayOutHostileAnswer, ListItems, listItems)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndLayOutHostileAnswer, InlineFormulas, inlineFormulas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndLayOutHostileAnswer, References, references)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndLayOutHostileAnswer, EachKindWithinItsLimit, eachKindWithinItsLimit)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora

int main(int argc, char** argv)
{
    // Made first: fonts and text layout need a live application object, and Qt takes its own
    // options, such as -platform, out of argv before the check below could refuse them.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize() has removed the flags it knows, so anything still left is a mistyped or unknown
    // option, and the run ends before measuring.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
