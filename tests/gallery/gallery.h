#pragma once

// The component gallery: every shared view, rendered in both themes, both languages and two
// window widths, to PNG files for a person to look at.
//
// Adding a view: one file under views/ with one registration,
//
//     static const bool registered = gallery::add("my_view", [](const gallery::Context& c) {
//         return new MyView(..., c.parent);
//     });
//
// The builder makes the view inside `c.parent`, a window already themed and given its text
// tables; `c.samples` holds the sample words of the current language. Texts of the application
// come from `c.texts`.

#include "core/theme/color_scheme.h"
#include "sample_texts.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace velmora {
class AppLocalizations;
}

namespace velmora::gallery {

struct Context {
    QWidget* parent;
    const AppLocalizations& texts;
    const SampleTexts& samples;
    Brightness brightness;
    // Run once the window is shown and laid out (to give a control the keyboard focus, say).
    std::vector<std::function<void()>>& whenShown;
};

using Builder = std::function<QWidget*(const Context&)>;

// Registers a view under a name (letters, digits and underscores); true, to initialise a static.
// `widths` replaces the usual window widths for a view made for other windows (a narrow layout).
bool add(const QString& name, Builder builder, std::vector<int> widths = {});

// Every registered view, by name.
const std::map<QString, Builder>& views();

// The window widths a view asked for; empty for the usual ones.
const std::vector<int>& widthsOf(const QString& name);

} // namespace velmora::gallery
