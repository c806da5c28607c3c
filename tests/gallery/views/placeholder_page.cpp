// The page a route shows until its feature builds the real one, pushed over another page (so its app
// bar offers Back) and filling a window of a real proportion at 900 and 2560 wide; beneath it the
// pages for a location no route has and for one that cannot be opened.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/route/navigator.h"
#include "core/route/placeholder_page.h"

namespace velmora::gallery {
namespace {

constexpr int kPadding = 64;
constexpr int kWideFrom = 2000;

// The page in a navigator above another one, as the router shows a pushed page.
QWidget* pushed(QWidget* page, QSize size)
{
    auto* navigator = new Navigator(QStringLiteral("shell"));
    navigator->setPages({{new QWidget}, {page}});
    navigator->setFixedSize(size);
    return navigator;
}

const bool registered = add(
    QStringLiteral("placeholder_page"),
    [](const Context& c) -> QWidget* {
        const int width = c.parent->width() - kPadding;
        const bool wide = c.parent->width() >= kWideFrom;
        const QSize window(width, wide ? 1376 : 636);
        auto* sheet = new Sheet(c.parent);
        sheet->section(QStringLiteral("PlaceholderPage · coming soon, pushed"),
                       pushed(new PlaceholderPage(QStringLiteral("/notifications"), QStringLiteral("NotificationPage"), {}, nullptr),
                              window));
        const QSize half((width - 16) / 2, wide ? 900 : 520);
        sheet->section(
            QStringLiteral("PlaceholderPage · not found, cannot be opened"),
            row({pushed(new PlaceholderPage(QStringLiteral("/no-such-page"), PlaceholderPage::Problem::notFound, nullptr), half),
                 pushed(new PlaceholderPage(QStringLiteral("/payment"), PlaceholderPage::Problem::notShown, nullptr), half)}));
        return sheet;
    },
    {900, 2560});

} // namespace
} // namespace velmora::gallery
