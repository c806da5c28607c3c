#include "core/common/widgets/live_texts.h"

#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QWidget>

#include <vector>

namespace velmora {

namespace {

// The one watcher of a view: its setters, and the language they last ran with.
class LiveTexts final : public QObject {
public:
    static LiveTexts& of(QWidget* view)
    {
        for (QObject* child : view->children()) {
            if (auto* texts = dynamic_cast<LiveTexts*>(child)) {
                return *texts;
            }
        }
        return *new LiveTexts(view);
    }

    void add(TextSetter setter)
    {
        const AppLocalizations& texts = l10n(view_);
        // The earlier setters still show the language they ran with: they run again first.
        if (texts.localeName() != language_) {
            apply(texts);
        }
        setter(texts);
        setters_.push_back(std::move(setter));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view_ && (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange)) {
            const AppLocalizations& texts = l10n(view_);
            if (texts.localeName() != language_) {
                apply(texts);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit LiveTexts(QWidget* view) : QObject(view), view_(view), language_(l10n(view).localeName())
    {
        view->installEventFilter(this);
    }

    void apply(const AppLocalizations& texts)
    {
        language_ = texts.localeName();
        // A setter may add another (a view made anew for the language), which runs as it is added.
        const std::size_t count = setters_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const TextSetter setter = setters_[i];
            setter(texts);
        }
    }

    QWidget* view_;
    QString language_;
    std::vector<TextSetter> setters_;
};

} // namespace

void keepTranslated(QWidget* view, TextSetter setter)
{
    LiveTexts::of(view).add(std::move(setter));
}

} // namespace velmora
