#include "root/window_frame.h"

#include "core/common/providers/theme_provider.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_palette.h"

#include <QEvent>
#include <QWidget>

namespace velmora {

namespace {

// Keeps the window's frame, decorations included, at the size start-up asks for until the window
// first paints: the size of the decorations is known only once the window is shown.
class FrameSizer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
            fit(*window);
            break;
        case QEvent::Paint:
            window->removeEventFilter(this);
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void fit(QWidget& window)
    {
        const QSize decorations = window.frameGeometry().size() - window.geometry().size();
        const QSize content = kInitialWindowFrame.size() - decorations;
        if (window.size() != content) {
            window.resize(content);
        }
    }
};

} // namespace

void prepareWindow(QWidget& window)
{
    window.setMinimumSize(kMinimumWindowSize);
    // move() places the frame, decorations included; resize() sizes the content, so the content
    // is made smaller by the decorations once they are known.
    window.move(kInitialWindowFrame.topLeft());
    window.resize(kInitialWindowFrame.size());
    window.installEventFilter(new FrameSizer(&window));
    const ThemeProvider savedTheme;
    window.setPalette(themePalette(AppTheme::of(brightnessOf(savedTheme.themeMode()))));
}

} // namespace velmora
