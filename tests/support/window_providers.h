#pragma once

// The preference providers the root view gives its window (theme, language, notifications), for a
// window made outside the running application, as a person who chose the window's theme and
// language starts it: over a preferences file of their own and a granted notification permission.

#include "core/common/providers/language_provider.h"
#include "core/common/providers/notification_provider.h"
#include "core/common/providers/theme_provider.h"
#include "core/theme/color_scheme.h"

#include "fakes/fake_notification_permission.h"

#include <QTemporaryDir>

#include <memory>

class QWidget;

namespace velmora::test {

class WindowProviders {
public:
    // Every widget inside `window` reaches the providers; `window` outlives them.
    WindowProviders(QWidget& window, Brightness brightness, const QString& language);
    ~WindowProviders();

    WindowProviders(const WindowProviders&) = delete;
    WindowProviders& operator=(const WindowProviders&) = delete;

    QTemporaryDir folder;
    std::shared_ptr<FakeNotificationPermission> permission = std::make_shared<FakeNotificationPermission>();
    std::unique_ptr<ThemeProvider> theme;
    std::unique_ptr<LanguageProvider> language;
    std::unique_ptr<NotificationProvider> notifications;
};

} // namespace velmora::test
