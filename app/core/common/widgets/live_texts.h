#pragma once

#include "l10n/app_localizations.h"

#include <QString>

#include <functional>

class QWidget;

namespace velmora {

// A text read from the table of the window a view stands in: a page's title, a label's words. Made
// from any function of the table, or from a key of a feature's table (`&SettingsTexts::settingsTitle`),
// read from the window's table of that feature.
class LocalizedText : public std::function<QString(const AppLocalizations&)> {
public:
    using std::function<QString(const AppLocalizations&)>::function;
    template <class Texts>
    LocalizedText(QString (Texts::*key)() const)
        : function([key](const AppLocalizations& texts) { return (texts.table<Texts>().*key)(); })
    {
    }
};

// What a view sets from the table it reads.
using TextSetter = std::function<void(const AppLocalizations&)>;

// Keeps a view's texts in the language of the window it sits in: `setter` runs now with the table
// the view reads now, and again whenever the view reads another language than the one it last ran
// with: when it is shown in its window (a page is made before the router places it there) and after
// every language change. A view needs no language or show handlers of its own for its texts; all the
// setters of one view share one watcher.
//
//   keepTranslated(this, [this](const AppLocalizations& texts) { heading_->setText(texts.auth().signInHeading()); });
void keepTranslated(QWidget* view, TextSetter setter);

} // namespace velmora
