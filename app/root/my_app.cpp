#include "root/my_app.h"

#include "core/l10n/core_texts.h"
#include "core/platform/notification_permission.h"
#include "core/route/app_router.h"
#include "core/services/secure_storage/secure_storage_service.h"
#include "core/utils/notify_user.h"
#include "l10n/l10n_helper.h"
#include "core/theme/theme_controller.h"
#include "dependency_injection/service_locator.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QVBoxLayout>

namespace velmora {

MyApp::MyApp(QMainWindow& window, ServiceLocator& locator, const std::vector<FeatureEntry>& features)
    : QWidget(&window),
      themeProvider_(std::make_unique<ThemeProvider>()),
      languageProvider_(std::make_unique<LanguageProvider>()),
      notificationProvider_(std::make_unique<NotificationProvider>(locator.get<NotificationPermission>())),
      layout_(new QVBoxLayout(this)),
      routedPage_(locator.get<AppRouter>()->rootNavigator()),
      theme_(new ThemeController(&window, brightnessOf(themeProvider_->themeMode())))
{
    window.setCentralWidget(this);
    // The landing page switches the language for the run through the window's provider.
    LanguageProvider::provide(&window, languageProvider_.get());
    // The settings read and set the theme and the notification preference through them too.
    ThemeProvider::provide(&window, themeProvider_.get());
    NotificationProvider::provide(&window, notificationProvider_.get());
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(routedPage_);
    initState(locator, features);
    build();
}

MyApp::~MyApp()
{
    // The navigator and its pages belong to the router, which outlives the root view.
    if (routedPage_) {
        layout_->removeWidget(routedPage_);
        routedPage_->hide();
        routedPage_->setParent(nullptr);
    }
}

void MyApp::initState(ServiceLocator& locator, const std::vector<FeatureEntry>& features)
{
    // The feature caches follow the bus from here for the rest of the run: each feature's start hook
    // runs once, in the start-up order.
    for (const FeatureEntry& feature : features) {
        if (feature.start) {
            feature.start(locator);
        }
    }
    warnWhenTheSessionIsNotKept(*locator.get<SecureStorageService>());
    connect(themeProvider_.get(), &ThemeProvider::changed, this, &MyApp::build);
    connect(languageProvider_.get(), &LanguageProvider::changed, this, &MyApp::build);
}

void MyApp::warnWhenTheSessionIsNotKept(const SecureStorageService& storage)
{
    // Once a run: the sign-in holds until the application closes and the person should know.
    connect(&storage, &SecureStorageService::storageFailed, this, [this](const Failure&, const QString& key) {
        if (key != QLatin1String(SecureStorageService::kSessionKey) || warnedSessionNotKept_) {
            return;
        }
        warnedSessionNotKept_ = true;
        helpers::notifyUser(this, l10n(this).core().sessionNotRemembered(),
                            {.type = FlushBarType::warning, .position = FlushbarPosition::top});
    });
}

void MyApp::build()
{
    window()->setWindowTitle(QStringLiteral("Velmora"));
    themeMode_ = themeProvider_->themeMode();
    // Animated when the window is shown: every colour moves over 200 ms.
    theme_->setBrightness(brightnessOf(themeMode_));
    applyLanguage(AppLocalizationsDelegate::resolve(languageProvider_->locale()));
}

void MyApp::applyLanguage(const QString& language)
{
    if (language == language_) {
        return;
    }
    language_ = language;
    // On the window, so dialogs and overlays parented to it read the same table.
    QWidget* root = window();
    AppLocalizations::provide(root, AppLocalizationsDelegate().load(language));
    root->setLocale(QLocale(language));
    // Every widget of the window sets its texts again from the new table, told once: by the toolkit
    // (posted to every window) when its own texts changed too, else here.
    if (!swapToolkitTexts(language)) {
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(root, &changed);
    }
}

bool MyApp::swapToolkitTexts(const QString& language)
{
    bool swapped = false;
    if (toolkitTexts_) {
        QCoreApplication::removeTranslator(toolkitTexts_.get());
        toolkitTexts_.reset();
        swapped = true;
    }
    auto texts = std::make_unique<QTranslator>();
    if (language != QLatin1String("en")
        && texts->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(texts.get());
        toolkitTexts_ = std::move(texts);
        swapped = true;
    }
    return swapped;
}

} // namespace velmora
