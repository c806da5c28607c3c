// The application's own pictures: the mark, the icon, the file types and the illustrations, in the
// colours of the theme.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_svg_picture.h"

#include <QGridLayout>

namespace velmora::gallery {
namespace {

// Registers one view that draws bundled SVG pictures on a sheet: first a row of logos and file
// icons at their own sizes, then a grid of illustrations, all at 150. Each picture is named by its
// resource path, so the view also shows which resources the application carries.
const bool registered = add(QStringLiteral("pictures"), [](const Context& c) -> QWidget* {
    auto* sheet = new Sheet(c.parent);
    sheet->section(QStringLiteral("logo · images"),
                   row({new VSvgPicture(QStringLiteral(":/logo/home.svg"), 40, ThemeColor(&ColorScheme::onSurface)),
                        new VSvgPicture(QStringLiteral(":/logo/app_icon.svg"), 48),
                        new VSvgPicture(QStringLiteral(":/images/pdf_icon.svg"), 25),
                        new VSvgPicture(QStringLiteral(":/images/word.svg"), 25),
                        new VSvgPicture(QStringLiteral(":/images/powerpoint.svg"), 25)},
                       false, 24));

    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    // Each name is the stem of a resource: "tasks" becomes :/svgs/tasks.svg.
    const QStringList illustrations{"messages", "tasks",          "project",        "library", "template",
                                    "guidelines", "order_confirmed", "congratulation", "welcome"};
    for (int i = 0; i < illustrations.size(); ++i) {
        // Four to a row: index 5 lands in row 1, column 1, and the ninth picture stands alone in
        // row 2.
        layout->addWidget(new VSvgPicture(QStringLiteral(":/svgs/%1.svg").arg(illustrations[i]), 150), i / 4, i % 4);
    }
    // Column 4 holds no picture; as the sole stretching column it takes the spare width and keeps
    // the others together.
    layout->setColumnStretch(4, 1);
    sheet->section(QStringLiteral("svgs"), grid);
    return sheet;
});

} // namespace
} // namespace velmora::gallery
