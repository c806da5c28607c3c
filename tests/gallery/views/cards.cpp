// Alert and tip cards, tags and dividers.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_cards.h"

namespace velmora::gallery {
namespace {

// Fills one sheet from the context's sample texts, with an alert card stacked over an info card
// and a row of tags stacked over two dividers.
const bool registered = add(QStringLiteral("cards"), [](const Context& c) -> QWidget* {
    const SampleTexts& s = c.samples;
    auto* sheet = new Sheet(c.parent);

    sheet->section(QStringLiteral("VAlertCard · VInfoCard"),
                   column({new VAlertCard(AlertType::error, s.alert), new VInfoCard(s.tip)}));

    // The first tag names no colour and shows the default, while the last repeats its text in
    // accent for comparison. The second divider carries a word, the first is a bare line.
    sheet->section(QStringLiteral("VTag · VDivider"),
                   column({
                       row({new VTag(s.tagResearch), new VTag(s.tagPaid, ThemeColor(&CustomColors::success)),
                            new VTag(s.tagPending, ThemeColor(&CustomColors::warning)),
                            new VTag(s.tagChanges, ThemeColor(&CustomColors::info)),
                            new VTag(s.tagResearch, ThemeColor(&CustomColors::accent))},
                           false, 8),
                       new VDivider(),
                       new VDivider({.text = s.orWord}),
                   }));

    return sheet;
});

} // namespace
} // namespace velmora::gallery
