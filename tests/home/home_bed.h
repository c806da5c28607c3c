#pragma once

// The home shell of HomeShellTestbed in a themed window of a chosen width, its root navigator filling it.

#include "async.h"
#include "home_shell_testbed.h"
#include "themed_window.h"

namespace velmora::test {

struct HomeBed : HomeShellTestbed {
    explicit HomeBed(QSize size = QSize(1200, 800), const QString& language = QStringLiteral("en"),
                     Brightness brightness = Brightness::light)
        : window(brightness, language, size)
    {
        window.column->setContentsMargins(0, 0, 0, 0);
        window.column->addWidget(router->rootNavigator(), 1);
    }

    ~HomeBed() { window.hide(); }

    // The shell fills the window's height, as it does in the application's window.
    [[nodiscard]] bool show()
    {
        const bool ready = window.showReady();
        window.column->setStretch(window.column->count() - 1, 0);
        QCoreApplication::processEvents();
        return ready;
    }

    template <class T>
    T* find(const QString& name = {}) const
    {
        return window.findChild<T*>(name);
    }

    ThemedWindow window;
};

} // namespace velmora::test
