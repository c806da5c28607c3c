#pragma once

#include "core/common/providers/language_provider.h"
#include "core/common/providers/notification_provider.h"
#include "core/common/providers/theme_provider.h"
#include "dependency_injection/feature_entry.h"

#include <QPointer>
#include <QString>
#include <QTranslator>
#include <QWidget>

#include <memory>

class QMainWindow;
class QVBoxLayout;

namespace velmora {

class SecureStorageService;
class ServiceLocator;
class ThemeController;

// The root view: the main window's central widget. It makes the window's three preference providers
// (theme, language, notifications) and keeps them for its life, runs the features' start hooks once,
// and rebuilds whenever the theme or the language changes, without restarting any service. Its content
// is the router's root navigator.
class MyApp : public QWidget {
    Q_OBJECT
public:
    // Becomes the central widget of `window`, once start-up wired the features into `locator`, and
    // runs their start hooks.
    MyApp(QMainWindow& window, ServiceLocator& locator, const std::vector<FeatureEntry>& features);

    ~MyApp() override;

    ThemeProvider& themeProvider() { return *themeProvider_; }
    LanguageProvider& languageProvider() { return *languageProvider_; }
    NotificationProvider& notificationProvider() { return *notificationProvider_; }

    // The router's root navigator.
    QWidget* routedPage() const { return routedPage_; }

    // The theme mode in effect since the last build.
    ThemeMode themeMode() const { return themeMode_; }

    // The window's theme, which moves to the mode's brightness on every build.
    ThemeController& theme() const { return *theme_; }

private:
    // Once, when the root view is first inserted.
    void initState(ServiceLocator& locator, const std::vector<FeatureEntry>& features);
    // One warning toast when the operating system's store cannot keep the session.
    void warnWhenTheSessionIsNotKept(const SecureStorageService& storage);
    // On every change of the theme or the language.
    void build();
    void applyLanguage(const QString& language);
    // Installs the toolkit's own texts (dialog buttons, context menus) for the language, removing the
    // previous ones; English needs none. True when it installed or removed any: the toolkit then tells
    // every window of the change itself (a posted LanguageChange).
    bool swapToolkitTexts(const QString& language);

    std::unique_ptr<ThemeProvider> themeProvider_;
    std::unique_ptr<LanguageProvider> languageProvider_;
    std::unique_ptr<NotificationProvider> notificationProvider_;
    QVBoxLayout* layout_;
    QPointer<QWidget> routedPage_;
    ThemeController* theme_;
    ThemeMode themeMode_ = ThemeMode::Dark;
    QString language_;
    std::unique_ptr<QTranslator> toolkitTexts_;
    bool warnedSessionNotKept_ = false;
};

} // namespace velmora
