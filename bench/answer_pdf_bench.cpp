// An assistant's answer of 20,000 characters with 50 formulas exported as a PDF into a folder, as the
// Export button does: the time per export, and the longest the UI thread was busy meanwhile
// ("ui_busy_max_ms", from the gaps between the turns of a 1 ms timer on the UI thread). Run offscreen:
// QT_QPA_PLATFORM=offscreen velmora_answer_pdf_bench

#include "core/theme/app_theme.h"
#include "features/chat/utils/answer_pdf.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace velmora {
namespace {

// Each timed pass starts one export and runs a nested event loop until the result arrives, while a
// timer on the same thread measures the gaps between its own turns. The text, the style and the
// temporary folder are made once, before the timed loop, so they add nothing to a pass. The
// largest gap of the whole run and the length of the text become counters after the last pass.
const QString kFormulas[] = {
    QStringLiteral("\\(d = \\frac{\\mu_1 - \\mu_2}{\\sigma}\\)"),
    QStringLiteral("\\(\\alpha = 0.05\\)"),
    QStringLiteral("\\(\\sqrt{n} \\cdot \\bar{x}\\)"),
    QStringLiteral("\\(P(A \\mid B)\\)"),
    QStringLiteral("\\[ n = \\frac{2 (z_{1-\\alpha/2} + z_{1-\\beta})^2}{d^2} \\]"),
};

// Ten sections of a heading, prose around five formulas, a list and a small table.
QString answer()
{
    QString text;
    for (int section = 0; section < 10; ++section) {
        text += QStringLiteral("## Step %1: what the data say\n\n").arg(section + 1);
        for (const QString& formula : kFormulas) {
            // The first arg() fills %1 and the second fills the lowest marker left, %2. This holds
            // as long as no formula contains a percent sign followed by a digit.
            text += QStringLiteral(
                        "The study compares **two teaching methods** across *three schools*; with %1 the estimate is "
                        "stable and the spread of the scores stays within the range that earlier work reported for "
                        "comparable cohorts, so the design needs no change before the pilot [%2]. ")
                        .arg(formula)
                        .arg(section + 1);
            text += QStringLiteral("A further check of the assumptions gives nothing unexpected.\n\n");
        }
        text += QStringLiteral("- Keep the level fixed before looking at the data.\n"
                               "- Report [the full analysis](https://example.org/analysis) in the appendix.\n\n"
                               "| School | Method A | Method B |\n|---|---|---|\n| North | 61.2 | 64.8 |\n"
                               "| South | 58.9 | 63.1 |\n\n");
    }
    // left() only caps the length and returns a shorter text whole, so the "characters" counter is
    // taken from the real size.
    return text.left(20'000);
}

void ExportAnswerPdf(benchmark::State& state)
{
    const QString text = answer();
    QTemporaryDir folder;
    const RichTextStyle style = RichTextStyle::of(AppTheme::light(), AppTheme::buildTextTheme().bodyMedium);
    qint64 longestBusy = 0;
    int exported = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer sinceTurn;
        qint64 busy = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            // restart() returns the milliseconds since the previous turn and counts anew: a UI
            // thread held for 40 ms gives one gap of about 40, an idle one stays near 1.
            busy = std::max(busy, sinceTurn.restart());
        });
        AnswerPdfRequest request{.text = text, .folder = folder.path(),
                                 .fileName = QStringLiteral("answer-%1.pdf").arg(exported++), .style = style};
        bool ok = false;
        // The callback writes to locals by reference; they outlive it because this pass waits in
        // loop.exec() until quit() is called.
        QCoro::connect(writeAnswerPdf(std::move(request)), &loop, [&](Result<QString> written) {
            ok = written.has_value();
            loop.quit();
        });
        sinceTurn.start();
        tick.start(1);
        loop.exec();
        tick.stop();
        if (!ok) {
            state.SkipWithError("the PDF was not written");
            return;
        }
        longestBusy = std::max(longestBusy, busy);
    }
    state.counters["ui_busy_max_ms"] = double(longestBusy);
    state.counters["characters"] = double(text.size());
}
BENCHMARK(ExportAnswerPdf)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace velmora

int main(int argc, char** argv)
{
    // Qt takes its own options out of argv first, then the benchmark library does; an argument
    // neither knows ends the run with exit code 1.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
