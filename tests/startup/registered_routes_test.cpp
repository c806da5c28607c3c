// Every route the features declare, over the services start-up registers: each makes its page from
// valid arguments, and keeps the navigator, transition, view-state key, rail item and public flag
// the application's navigation relies on.

#include "core/route/placeholder_page.h"
#include "core/route/route_definition.h"
#include "dependency_injection/init_dependencies.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/complete_profile_page.h"

#include "async.h"
#include "route_samples.h"
#include "startup_environment.h"
#include "themed_window.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Runs the whole start-up for each test and keeps count of two things: the profile wizards that
// build() makes, and the program and country lists that AuthBloc reports. TearDown compares the
// two before the members are destroyed.
class RegisteredRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs; with no wizard built
        // its wait is met at once.
        ASSERT_TRUE(test::await(initDependencies(environment.locator)));
        environment.locator.get<AuthBloc>()->listen(&listener, [this](const AuthBloc::StatePtr& state) {
            const AuthState* s = state.get();
            // The casts give null for other states, so the sum adds 1 for a success or a failure
            // and 0 otherwise. A failed load counts as well, since what matters is that the
            // request has ended.
            programLists += dynamic_cast<const AuthGetProgramsSuccess*>(s) || dynamic_cast<const AuthGetProgramsFailure*>(s);
            countryLists += dynamic_cast<const AuthGetCountriesSuccess*>(s) || dynamic_cast<const AuthGetCountriesFailure*>(s);
        });
    }

    // The profile wizard asks for its reference lists as it is made: they arrive before the stand-in
    // goes, so no load is left waiting on it.
    void TearDown() override
    {
        // At least one answer of each kind per wizard: two wizards need two program lists and two
        // country lists, while a test that built none passes with 0 >= 0.
        EXPECT_TRUE(test::waitUntil([this] { return programLists >= wizards && countryLists >= wizards; }));
    }

    // The route's page made from its sample location, shown in the window; null when it throws.
    RoutePage build(const RouteDefinition& route, const test::RouteSample& sample)
    {
        const RouterState state = RouterState::at(sample.location, sample.extra());
        RoutePage page;
        try {
            page = route.build(PageRequest{state, environment.locator});
            // Counted after build returns, so a route that throws adds no wizard to wait for. The
            // cast gives null, and so 0, for other pages.
            wizards += qobject_cast<CompleteProfilePage*>(page.content) ? 1 : 0;
        } catch (const std::exception& error) {
            // Not fatal: the page goes back without content, and the loops over the routes stop at
            // their own ASSERT_NE.
            ADD_FAILURE() << route.path.toStdString() << " threw: " << error.what();
        }
        return page;
    }

    test::StartupEnvironment environment;
    QObject listener;
    int wizards = 0;
    int programLists = 0;
    int countryLists = 0;
    // Held for the whole test because routeOf in the table test hands out pointers into this
    // vector; being const, it cannot reallocate under them.
    const std::vector<RouteDefinition> routes = routesOf(featureEntries());
};

// Shows the pages one after another in a single window. The ASSERT checks leave the whole test, so
// routes after a failing one are not tried; the EXPECT checks let the loop go on.
TEST_F(RegisteredRoutes, EachMakesItsPageFromValidArguments)
{
    test::ThemedWindow window;
    // The window has to be on screen first, because a child widget counts as visible only when its
    // ancestors are shown.
    ASSERT_TRUE(window.showReady());
    QSet<QString> paths;
    for (const RouteDefinition& route : routes) {
        SCOPED_TRACE(route.path.toStdString());
        EXPECT_FALSE(paths.contains(route.path)) << "declared once";
        paths << route.path;
        const test::RouteSample sample = test::routeSampleOf(route.path);
        const RoutePage page = build(route, sample);
        ASSERT_NE(page.content, nullptr);
        ASSERT_NE(page.transition, nullptr);
        // The layout gives the page the window as its parent; without that it would be a separate,
        // hidden top-level widget.
        window.column->addWidget(page.content);
        // Lets the posted layout and show events run before visibility is read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(page.content->isVisible());
        // Routes that build another kind of page skip this block and are checked for content,
        // transition and visibility alone.
        if (const auto* placeholder = qobject_cast<PlaceholderPage*>(page.content)) {
            EXPECT_EQ(placeholder->problem(), std::nullopt);
            EXPECT_EQ(placeholder->path(), route.path);
            // An empty readLine means the sample names no argument line to look for.
            if (!sample.readLine.isEmpty()) {
                EXPECT_TRUE(placeholder->arguments().contains(sample.readLine))
                    << placeholder->arguments().join(", ").toStdString();
            }
        }
        // Deleting a widget also takes it out of its parent and layout, so the column is free for
        // the next page.
        delete page.content;
    }
}

// Compares routes with a fixed table, looked up by path. The test walks the table and not the
// routes, so a route with no row here goes unnoticed; /tasks has none and is handled after the
// loop.
TEST_F(RegisteredRoutes, KeepTheirNavigatorsTransitionsKeysAndRailItems)
{
    // Transitions are compared by address, so a page passes when it refers to the very object that
    // of() or platformDefault() returns, not to an equal copy.
    const PageTransition* slide = &PageTransition::of(TransitionType::slide);
    const PageTransition* modal = &PageTransition::of(TransitionType::modal);
    const PageTransition* fade = &PageTransition::of(TransitionType::fade);
    const PageTransition* none = &PageTransition::of(TransitionType::none);
    const PageTransition* plain = &PageTransition::platformDefault();
    // Navigator keys are reduced to their depth, which lets a row hold a plain int and compare it
    // with route->navigator.depth.
    constexpr int root = rootNavigatorKey.depth;
    constexpr int shell = shellNavigatorKey.depth;
    constexpr int tab = tabNavigatorKey.depth;
    struct Row {
        const char* path;
        int navigator;
        const PageTransition* transition;
        // An empty string here expects the page to have an empty view-state key.
        const char* viewStateKey;
        // Empty braces in a row mean no rail item, which differs from 0, the item of /home.
        // Several routes may share one: /settings, /edit-profile and /change-password all expect
        // 8.
        std::optional<int> railItem;
        // Rows may leave out the last two values: /projects ends at its rail item 1 and so expects
        // both to be false, while /library spells out false, true to reach keepAlive.
        bool isPublic = false;
        bool keepAlive = false;
    };
    const std::vector<Row> rows{
        {"/", root, plain, "", {}, true},
        {"/signin", root, plain, "", {}, true},
        {"/signout", root, plain, "", {}, false},
        {"/signup", root, plain, "", {}, true},
        {"/verify-email", root, plain, "", {}, true},
        {"/complete-profile", root, plain, "", {}, true},
        {"/forgot-password", root, plain, "", {}, true},
        {"/reset-password", root, plain, "", {}, true},
        {"/home", tab, none, "home", 0, false, true},
        {"/projects", tab, none, "projects", 1},
        {"/services", tab, none, "services", 2},
        {"/library", tab, none, "library", 3, false, true},
        {"/scholarships", tab, none, "scholarships", 4, false, true},
        {"/chat", tab, none, "chat", 5},
        {"/orders", tab, none, "service-orders", 6},
        {"/payment-transactions", tab, none, "payment-transactions", 7},
        {"/settings", tab, none, "settings", 8},
        {"/edit-profile", shell, slide, "edit-profile", 8},
        {"/change-password", shell, slide, "change-password", 8},
        {"/downloads", shell, slide, "downloads", {}},
        {"/chat-room", shell, modal, "", 5}, // its sample is a conversation with the assistant
        {"/chat-usage", shell, slide, "chat-usage", 5},
        {"/scholarship-subscribe", shell, modal, "scholarship-subscribe", {}},
        {"/article-detail", shell, slide, "project-article-detail", {}},
        {"/create-project", shell, modal, "create-project", {}},
        {"/edit-project", shell, modal, "edit-project", {}},
        {"/course-details", shell, slide, "course-detail", {}},
        {"/video-player", shell, modal, "video-player", {}},
        {"/service-checkout", shell, modal, "service-checkout", {}},
        {"/order-details", shell, slide, "order-detail", {}},
        {"/service-subscribe", shell, slide, "service-subscribe", {}},
        {"/payment", shell, slide, "payment", {}},
        {"/process-payment", shell, fade, "process-payment", {}},
        {"/notifications", shell, slide, "notifications", {}},
    };
    // Gives a pointer into routes, or null when the path is not declared, so that a missing route
    // ends the test with its row named in the trace.
    const auto routeOf = [this](const QString& path) -> const RouteDefinition* {
        const auto found = std::find_if(routes.begin(), routes.end(), [&](const RouteDefinition& r) { return r.path == path; });
        return found != routes.end() ? &*found : nullptr;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const RouteDefinition* route = routeOf(QString::fromLatin1(row.path));
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(route->navigator.depth, row.navigator);
        EXPECT_EQ(route->isPublic, row.isPublic);
        EXPECT_EQ(route->tab, row.railItem);
        const RoutePage page = build(*route, test::routeSampleOf(route->path));
        ASSERT_NE(page.content, nullptr);
        EXPECT_EQ(page.transition, row.transition);
        EXPECT_EQ(page.viewStateKey, QString::fromLatin1(row.viewStateKey));
        EXPECT_EQ(page.keepAlive, row.keepAlive);
        // These pages are never put in a window, so no parent would delete them.
        delete page.content;
    }

    // A conversation with people slides in; each task board keeps its view state apart.
    const RoutePage people = build(*routeOf(QStringLiteral("/chat-room")), {QStringLiteral("/chat-room")});
    // This sample carries just the location. The table's sample for the same path expects modal,
    // so the transition follows from the request and is not fixed for the route.
    EXPECT_EQ(people.transition, slide);
    delete people.content;
    const RouteDefinition& tasks = *routeOf(QStringLiteral("/tasks"));
    const RoutePage first = build(tasks, test::routeSampleOf(tasks.path));
    const RoutePage second = build(tasks, test::routeSampleOf(tasks.path));
    EXPECT_EQ(tasks.navigator.depth, shell);
    EXPECT_EQ(first.transition, slide);
    // Only the prefix is fixed. The rest must differ between the two pages, although both samples
    // are asked for with the same path.
    EXPECT_TRUE(first.viewStateKey.startsWith(u"tasks-")) << first.viewStateKey.toStdString();
    EXPECT_NE(first.viewStateKey, second.viewStateKey);
    delete first.content;
    delete second.content;
}

} // namespace
} // namespace velmora
