// The empty-state panel alone in its window: its size follows the window's.

#include "gallery.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/common/widgets/v_text_button.h"

namespace velmora::gallery {
namespace {

// A single panel is returned directly as a child of the context's parent, with no sheet around it,
// so nothing else shares its space.
const bool registered = add(QStringLiteral("no_content"), [](const Context& c) -> QWidget* {
    const SampleTexts& s = c.samples;
    const auto nothing = [] {};
    // Both buttons get a callback that does nothing, as the picture needs their look and not their
    // effect.
    return new VNoContent({.title = s.noContentTitle,
                           .subtitle = s.noContentSubtitle,
                           .illustration = new VSvgPicture(QStringLiteral(":/svgs/messages.svg"), 150),
                           .action = new VElevatedButton(s.startChat, nothing, {.icon = QStringLiteral("add")}),
                           .actions = {new VTextButton(s.viewAll, nothing)}},
                          c.parent);
});

} // namespace
} // namespace velmora::gallery
