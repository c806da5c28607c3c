// One message bubble built and laid out for a width before it is shown, as the conversation prepares
// rows before they scroll into view: a person's short message, and an assistant answer of 4,000
// characters with 5 formulas, sources with pictures, the action row and related questions.
// Run offscreen: QT_QPA_PLATFORM=offscreen velmora_chat_message_bench

#include "features/chat/presentation/widgets/message/chat_message.h"

#include "themed_window.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace velmora {
namespace {

// Two sets of fields, one plain and one rich, go through the same measuring loop, so their times
// differ only by content. The fields are built once before the loop; each pass then makes a new
// bubble, binds the fields to it and asks for its height at the fixed column width, which is the
// end of the timed work. The bubbles share one parent window, made outside the timing.
constexpr int kColumnWidth = 760;

ChatMessageFields personMessage()
{
    ChatMessageFields fields;
    fields.id = 1;
    fields.text = QStringLiteral("<p>Could we also talk about <b>how to write</b> the limitations section?</p>");
    fields.time = QStringLiteral("10:42 AM");
    fields.isSent = true;
    fields.authorName = QStringLiteral("Chloé Bernard");
    fields.parentText = QStringLiteral("<p>Next session: bring one paper that uses a mixed-methods design.</p>");
    fields.parentAuthorName = QStringLiteral("Kwame Mensah");
    return fields;
}

ChatMessageFields answer()
{
    const QString formulas[] = {
        QStringLiteral("\\(d = \\frac{\\mu_1 - \\mu_2}{\\sigma}\\)"), QStringLiteral("\\(\\alpha = 0.05\\)"),
        QStringLiteral("\\[ n = \\frac{2 (z_{1-\\alpha/2} + z_{1-\\beta})^2}{d^2} \\]"),
        QStringLiteral("\\(p < 0.05\\)"), QStringLiteral("\\[ \\bar{x} = \\frac{1}{n} \\sum_{i=1}^{n} x_i \\]")};
    QString text = QStringLiteral("## Choosing a sample size\n\n");
    int formula = 0;
    while (text.size() < 4000) {
        text += QStringLiteral("A power analysis asks for the **effect size**, the level and the power; ");
        text += QStringLiteral("a smaller effect needs a larger sample, and a finite population allows a correction. ");
        // A pass adds 157 characters after a heading of 27, so the first formula goes in on the
        // fifth pass, at 812, the first size above 700. The later ones wait for 1400, 2100, 2800
        // and 3500, which puts all five well before the cut at 4000. The test of the index comes
        // first and keeps the read inside the array.
        if (formula < 5 && text.size() > (formula + 1) * 700) {
            text += formulas[formula++] + QStringLiteral("\n\n");
        }
    }
    ChatMessageFields fields;
    fields.id = 2;
    fields.text = text.left(4000);
    fields.time = QStringLiteral("10:43 AM");
    fields.isSent = true;
    fields.isBot = true;
    fields.authorName = QStringLiteral("Ovik");
    fields.agentType = ChatAgent{.id = 3, .name = QStringLiteral("Research"), .slug = QStringLiteral("research")};
    for (int i = 1; i <= 4; ++i) {
        fields.sources.push_back({.id = i,
                                  .title = QStringLiteral("Sample size in survey research %1").arg(i),
                                  .url = QStringLiteral("https://journals.example.org/%1").arg(i),
                                  .imageUrls = {QStringLiteral("https://journals.example.org/%1.jpg").arg(i)}});
    }
    fields.followUpQuestions = {QStringLiteral("How large should a pilot be?"),
                                QStringLiteral("What response rate can I expect?"),
                                QStringLiteral("When does the correction matter?")};
    return fields;
}

void buildAndLayOut(benchmark::State& state, const ChatMessageFields& fields)
{
    test::ThemedWindow window;
    for (auto _ : state) {
        auto* bubble = new ChatMessage({}, &window);
        // Hidden before the fields are bound, so the bubble is filled and measured as a row that
        // is not on screen.
        bubble->hide();
        bubble->bind(fields);
        benchmark::DoNotOptimize(bubble->heightForWidth(kColumnWidth));
        // Destruction is left out of the time. The bubble still has to go in each pass, or the
        // window would gather one more child per iteration.
        state.PauseTiming();
        delete bubble;
        state.ResumeTiming();
    }
}

void PersonMessage(benchmark::State& state)
{
    buildAndLayOut(state, personMessage());
}
BENCHMARK(PersonMessage)->Unit(benchmark::kMillisecond);

void AssistantAnswer(benchmark::State& state)
{
    buildAndLayOut(state, answer());
}
BENCHMARK(AssistantAnswer)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora

int main(int argc, char** argv)
{
    // Widgets need a QApplication, and it must exist before the first benchmark makes its window.
    // The platform is not set here, so it comes from the environment or the command line.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
