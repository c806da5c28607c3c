// The root view over a wired locator: its window, its providers and its rebuilds.

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/providers/language_provider.h"
#include "core/data/box_store.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"
#include "l10n/app_localizations.h"
#include "core/theme/theme_controller.h"
#include "core/route/app_router.h"
#include "features/auth/presentation/pages/get_started_page.h"
#include "root/my_app.h"
#include "root/window_frame.h"

#include "async.h"
#include "wired_startup.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QEvent>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Counts the language changes a widget is told about.
class LanguageChangeCounter : public QObject {
public:
    // Being a child of the watched widget, the counter is deleted along with it and needs no owner
    // of its own.
    explicit LanguageChangeCounter(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false passes the event on, so the widget still handles the language change
        // that is counted here.
        count += event->type() == QEvent::LanguageChange ? 1 : 0;
        return false;
    }
};

// Works on a start-up the fixture refers to but does not own, so what a test changes in the
// locator's services or in the preferences is not undone by the fixture. Each test makes its own
// window and MyApp over it.
class RootView : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(wired.result) << wired.result.error().message.toStdString(); }

    ServiceLocator& locator() { return wired.environment.locator; }

    test::WiredStartup& wired = test::wiredStartup();
};

TEST_F(RootView, ShowsTheRootNavigatorAtTheFirstLocationInAPreparedWindow)
{
    QMainWindow window;
    prepareWindow(window);
    // Not deleted by hand: MyApp becomes the window's central widget, as checked below, and a
    // QMainWindow owns that widget.
    auto* app = new MyApp(window, locator(), featureEntries());
    window.show();
    // The frame's size and position can be relied on only once the window system has shown the
    // window, so the geometry checks come after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(window.centralWidget(), app);
    EXPECT_EQ(window.windowTitle(), "Velmora");
    EXPECT_EQ(window.minimumSize(), QSize(900, 600));
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    EXPECT_EQ(window.frameGeometry(), QRect(100, 100, 1200, 900)) << "the frame, decorations included, is the size asked for";
    // Holds as long as nothing else, such as a menu or status bar, takes room in the window.
    EXPECT_EQ(app->size(), window.size());
    // The window's content is the root navigator, at "/" until the guard moves on.
    const auto router = locator().get<AppRouter>();
    EXPECT_EQ(app->routedPage(), router->rootNavigator());
    EXPECT_EQ(app->routedPage()->size(), app->size());
    EXPECT_EQ(router->state().location, "/");
    EXPECT_NE(qobject_cast<GetStartedPage*>(router->rootNavigator()->topPage()), nullptr);
}

// Notes the page, services and providers first, then changes the theme and the language, and at
// the end compares the same things again. A rebuild that made any of them anew would show as a
// different object or a changed registration list.
TEST_F(RootView, RebuildsOnThemeAndLanguageWithoutRestartingAnyService)
{
    QMainWindow window;
    auto* app = new MyApp(window, locator(), featureEntries());
    window.show();
    QWidget* page = app->routedPage();
    const auto counter = new LanguageChangeCounter(page);
    // The counts and texts below assume a start in English; from another language the first change
    // could mean something else.
    ASSERT_EQ(AppLocalizations::of(page).localeName(), "en");

    const QStringList registrations = locator().registrationOrder();
    const auto research = locator().get<ResearchService>();
    const auto storage = locator().get<SecureStorageService>();
    const auto boxes = locator().get<BoxStore>();
    const auto users = locator().get<AppUserCubit>();
    ThemeProvider& theme = app->themeProvider();
    LanguageProvider& language = app->languageProvider();

    theme.setThemeMode(ThemeMode::Dark);
    // Jumps the first animation to its end, so that the change to light starts from a settled dark
    // theme and not from the middle of a transition.
    app->theme().transition().setCurrentTime(int(ThemeController::kTransition.count()));
    theme.setThemeMode(ThemeMode::Light);
    EXPECT_EQ(app->themeMode(), ThemeMode::Light);
    // A theme change must not reach the widgets as a language change.
    EXPECT_EQ(counter->count, 0);
    // The window moves to the light theme over 200 ms.
    EXPECT_EQ(app->theme().brightness(), Brightness::light);
    // Brightness already says light while the animation is still running, but the palette gets its
    // final colour later, hence the wait below.
    EXPECT_EQ(app->theme().transition().state(), QAbstractAnimation::Running);
    EXPECT_TRUE(test::waitUntil([&window] {
        return window.palette().color(QPalette::Window) == AppTheme::light().colors.surface;
    }));

    // The toolkit's own texts (a dialog's buttons) follow the language too.
    const auto cancelText = [&] {
        // A new button box on each call, so the text is looked up in the language of that moment
        // and not kept from an earlier one.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel, &window);
        return buttons.button(QDialogButtonBox::Cancel)->text();
    };
    EXPECT_EQ(cancelText(), "Cancel");

    // Every widget is told once of each change (the toolkit's notice may be posted).
    const auto toldOfChanges = [&] {
        // Delivers language notices still waiting in the queue, for all receivers, so the count is
        // complete when it is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        return counter->count;
    };
    language.changeLanguage(QStringLiteral("fr"));
    EXPECT_EQ(AppLocalizations::of(page).localeName(), "fr");
    EXPECT_EQ(window.locale().language(), QLocale::French);
    EXPECT_EQ(cancelText(), "Annuler");
    EXPECT_EQ(toldOfChanges(), 1);

    language.changeLanguage(QStringLiteral("en"));
    EXPECT_EQ(AppLocalizations::of(page).localeName(), "en");
    EXPECT_EQ(cancelText(), "Cancel");
    // The count is never reset: 1 after the change to French, 2 after the change back. A widget
    // told twice of one change would give a higher number.
    EXPECT_EQ(toldOfChanges(), 2);

    // The same root, the same page, the same services and providers: nothing was made again.
    EXPECT_EQ(window.centralWidget(), app);
    EXPECT_EQ(app->routedPage(), page);
    EXPECT_EQ(locator().registrationOrder(), registrations);
    EXPECT_EQ(locator().get<ResearchService>(), research);
    EXPECT_EQ(locator().get<SecureStorageService>(), storage);
    EXPECT_EQ(locator().get<BoxStore>(), boxes);
    EXPECT_EQ(&app->themeProvider(), &theme);
    EXPECT_EQ(&app->languageProvider(), &language);
    EXPECT_EQ(locator().get<AppUserCubit>(), users);
}


// What follows the bus (the sync services) is started by each feature's start hook, once, in the
// start-up order; a feature added to the list starts with nothing changed in the root view.
TEST_F(RootView, RunsEveryFeaturesStartHookOnceInTheStartUpOrder)
{
    // Declared before the window, because the hooks below keep a reference to it.
    QStringList started;
    std::vector<FeatureEntry> features = featureEntries();
    for (FeatureEntry& feature : features) {
        // Features without a hook stay without one; wrapping them would add their names to the
        // list and call an empty function.
        if (feature.start) {
            // The closure takes its own copy of the old hook before the assignment replaces it.
            // Calling through feature.start instead would make the wrapper call itself.
            feature.start = [&started, name = feature.name, start = feature.start](ServiceLocator& locator) {
                started << QString::fromLatin1(name);
                start(locator);
            };
        }
    }
    features.push_back({.name = "initNotes", .start = [&started](ServiceLocator&) { started << "initNotes"; }});

    QMainWindow window;
    auto* app = new MyApp(window, locator(), features);
    // Checked right after construction, so the hooks have to run while MyApp is being made. Four
    // names come from the features that have a hook, in list order, and the added one comes last.
    EXPECT_EQ(started, QStringList({"initLibrary", "initProject", "initChat", "initNotification", "initNotes"}));
    app->themeProvider().setThemeMode(ThemeMode::Dark);
    EXPECT_EQ(started.size(), 5) << "a rebuild starts nothing again";
}

TEST_F(RootView, StartsInTheSavedLanguageAndTheme)
{
    QTemporaryDir preferences;
    // A file of its own keeps the values saved here out of the preferences the other tests use.
    Preferences::useFile(preferences.filePath(QStringLiteral("preferences.ini")));
    // These two providers are temporaries, gone before MyApp is made, so the theme and language
    // can reach it only through the saved preferences.
    ThemeProvider().setThemeMode(ThemeMode::System);
    LanguageProvider().changeLocale(QStringLiteral("fr"));

    QMainWindow window;
    auto* app = new MyApp(window, locator(), featureEntries());
    EXPECT_EQ(app->themeMode(), ThemeMode::System);
    EXPECT_EQ(AppLocalizations::of(app->routedPage()).localeName(), "fr");
    // Goes back to the shared start-up's file before the temporary folder is removed. The checks
    // above are not fatal, so this line runs even when one of them fails.
    Preferences::useFile(wired.environment.home.filePath(QStringLiteral("preferences.ini")));
}

} // namespace
} // namespace velmora
