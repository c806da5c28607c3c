#include "core/common/widgets/live_texts.h"

#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QWidget>

namespace velmora {

LiveTexts::LiveTexts(QWidget* view) : QObject(view), view_(view)
{
    view->installEventFilter(this);
}

void LiveTexts::add(Setter setter)
{
    setter(l10n(view_));
    setters_.push_back(std::move(setter));
}

void LiveTexts::apply()
{
    const AppLocalizations& texts = l10n(view_);
    for (const Setter& setter : setters_) {
        setter(texts);
    }
}

bool LiveTexts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange)) {
        apply();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora
