// The composer's emoji panel, offscreen: opening it (the table read once, the recently used read
// from the preferences, the panel made, shown and first drawn) and one keystroke of a search (the
// matches found and the grid drawn again). The panel opens with no emoji drawn before, as the first
// of a run does; it draws the others ahead on a worker thread, which the keystrokes find done. Each
// should stay within a frame's budget: under 50 ms to open, under 16 ms a keystroke.

#include "core/common/providers/preferences.h"
#include "core/theme/theme_controller.h"
#include "features/chat/presentation/widgets/emoji/chat_emoji_picker.h"
#include "features/chat/presentation/widgets/emoji/emoji_catalog.h"
#include "features/chat/presentation/widgets/emoji/emoji_glyphs.h"
#include "features/chat/presentation/widgets/emoji/emoji_grid.h"
#include "features/chat/presentation/widgets/emoji/emoji_recents.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace velmora {
namespace {

struct PanelWindow {
    PanelWindow() : theme(&window, Brightness::light)
    {
        Preferences::useFile(folder.filePath(QStringLiteral("preferences.ini")));
        // A person who has used emoji before: the panel opens on a full row of them.
        const EmojiCatalog& catalog = EmojiCatalog::shared();
        for (int i = 0; i < EmojiRecents::kMax; ++i) {
            EmojiRecents::add(catalog.all()[size_t(i)].text);
        }
        AppLocalizations::provide(&window, lookupAppLocalizations(QStringLiteral("en")));
        new QVBoxLayout(&window);
        window.resize(900, 700);
        window.show();
        QApplication::processEvents();
    }
    ~PanelWindow() { Preferences::useFile({}); }

    ChatEmojiPicker* open()
    {
        auto* picker = new ChatEmojiPicker({.document = &document,
                                            .cursor = [] { return std::optional<QTextCursor>(); },
                                            .placeCursor = [](const QTextCursor&) {}},
                                           &window);
        window.layout()->addWidget(picker);
        picker->show();
        picker->repaint();
        return picker;
    }

    QTemporaryDir folder;
    QWidget window;
    ThemeController theme;
    QTextDocument document;
};

void BM_OpenEmojiPanel(benchmark::State& state)
{
    PanelWindow panel;
    for (auto _ : state) {
        ChatEmojiPicker* picker = panel.open();
        state.PauseTiming();
        delete picker;
        // Each opening draws its emoji afresh, as the first one of a run does.
        EmojiGlyphs::shared().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEmojiPanel)->Unit(benchmark::kMillisecond);

void BM_EmojiSearchKeystroke(benchmark::State& state)
{
    PanelWindow panel;
    ChatEmojiPicker* picker = panel.open();
    // A person types once the panel has drawn its emoji ahead, a fraction of a second after it opened.
    picker->grid()->waitForGlyphs();
    const QString queries[] = {QStringLiteral("c"), QStringLiteral("ca"), QStringLiteral("cat")};
    int next = 0;
    for (auto _ : state) {
        picker->searchField()->setText(queries[next++ % 3]);
        picker->repaint();
    }
}
BENCHMARK(BM_EmojiSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
