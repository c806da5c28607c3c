#pragma once

// Whole pages as a person meets them, for the `--pages` run of the gallery: each shot makes the real
// page in a window of a real size, drives it with clicks and keys to the moment it pictures, and is
// rendered in the themes and languages it names, to <out>/<group>/<shot>_<theme>_<language>_<w>x<h>.png.
//
// Adding a shot: one registration in a file under pages/,
//
//     static const bool registered = gallery::addPageShot("my_flow", "first_step", {
//         .stage = [](QWidget& window) { auto bed = ...; new MyPage(..., &window); return bed; }});
//
// The window is themed, given its text tables, the theme, language and notification providers the
// root view gives its window (set to the shot's theme and language) and a column (`window.layout()`)
// without margins for the page. What `stage` returns is kept until the window and the page in it are gone: the state
// holders and the stand-in the page stands on.

#include "core/theme/color_scheme.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace velmora::gallery {

struct PageShot {
    // Makes the page in the window, which is shown and sized; returns what must outlive the page.
    std::function<std::shared_ptr<void>(QWidget& window)> stage;
    // The window sizes: the smallest the application allows and a large desktop.
    std::vector<QSize> sizes = {QSize(900, 700), QSize(2560, 1440)};
    std::vector<Brightness> themes = {Brightness::light};
};

// Registers a shot under a group (the flow) and a name, both letters, digits and underscores.
bool addPageShot(const QString& group, const QString& name, PageShot shot);

// Every registered shot, by group, then by name.
const std::map<QString, std::map<QString, PageShot>>& pageShots();

} // namespace velmora::gallery
