// The redirect guard over a table of users and locations, its chains, its refresh on every user
// change and the start actions at "/home".

#include "router_bed.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Drives the redirect guard with six kinds of person. A table pairs each of them with locations
// and the place where the redirects end, and every case runs in a fresh RouterBed. Other tests ask
// provider.guard directly, which returns a target or nullopt for staying, or change the user
// holder and watch the router follow. User states reach the router only when events are processed,
// so these tests call settle() between the change and the check. The last test gives AppRouter a
// redirect of its own that never comes to rest.
enum class Person { signedOut, unverifiedWithEmail, unverifiedWithoutEmail, unverifiedWithoutEmailSetUp, notSetUp, complete };

std::optional<User> userOf(Person person)
{
    // There is no default branch, so compilers that warn about unhandled enumerators point here
    // when a person is added.
    switch (person) {
    case Person::signedOut:
        return std::nullopt;
    case Person::unverifiedWithEmail:
        // The plus sign in the address is deliberate: it has to arrive in the query as %2B, which
        // kVerify spells out.
        return makeUser(false, QStringLiteral("ada+lab@example.org"), false);
    case Person::unverifiedWithoutEmail:
        return makeUser(false, std::nullopt, false);
    case Person::unverifiedWithoutEmailSetUp:
        return makeUser(false, std::nullopt, true);
    case Person::notSetUp:
        return makeUser(true, QStringLiteral("ada@example.org"), false);
    case Person::complete:
        return completeUser();
    }
    // Reached only with a value outside the enumerators. It keeps every path returning something.
    return std::nullopt;
}

const char* nameOf(Person person)
{
    switch (person) {
    case Person::signedOut:
        return "signed out";
    case Person::unverifiedWithEmail:
        return "unverified with an e-mail";
    case Person::unverifiedWithoutEmail:
        return "unverified without an e-mail";
    case Person::unverifiedWithoutEmailSetUp:
        return "unverified without an e-mail, set up";
    case Person::notSetUp:
        return "setup incomplete";
    case Person::complete:
        return "complete";
    }
    return "";
}

// The address of the unverified person in userOf, percent-encoded: the plus is %2B and the at sign
// %40. The two must be changed together.
const QString kVerify = QStringLiteral("/verify-email?email=ada%2Blab%40example.org");

struct Case {
    Person person;
    QString location;
    QString shown; // the location shown once every redirect is done
};

// Where each person ends from each location. Public paths other than "/complete-profile" are listed
// one by one, since the guard compares exact texts.
std::vector<Case> cases()
{
    // The two entries with a query show that it does not make a public path private.
    // "/complete-profile" is kept apart because every person may stay there, whatever happens to
    // them on the other paths.
    const QStringList publicButProfile{"/",
                                       "/signin",
                                       "/signup",
                                       "/verify-email",
                                       "/forgot-password",
                                       "/reset-password",
                                       "/signin?from=menu",
                                       "/reset-password?signup_token=abc"};
    std::vector<Case> all;
    const auto add = [&all](Person person, const QString& location, const QString& shown) {
        all.push_back({person, location, shown});
    };
    // Adds one case per public location: with a target they all end there, with nullopt each one
    // stays where it is.
    const auto publicTo = [&](Person person, const std::optional<QString>& target) {
        for (const QString& location : publicButProfile) {
            add(person, location, target.value_or(location));
        }
    };

    publicTo(Person::signedOut, std::nullopt);
    add(Person::signedOut, "/complete-profile", "/complete-profile");
    // "/signout" is not a public path, so a signed-out person is sent to the start from it as from
    // any private page.
    add(Person::signedOut, "/signout", "/");
    add(Person::signedOut, "/home", "/");
    add(Person::signedOut, "/home?tab=2", "/");
    add(Person::signedOut, "/projects", "/");
    // The guard does not look up whether a page exists, so an unknown path is treated like a
    // private one.
    add(Person::signedOut, "/no-such-page", "/");

    // The list includes the bare "/verify-email", which must also move on to the location carrying
    // the address.
    publicTo(Person::unverifiedWithEmail, kVerify);
    // The whole location is compared, not just its path, so a foreign address in the query is
    // replaced by the person's own.
    add(Person::unverifiedWithEmail, "/verify-email?email=someone%40else.org", kVerify);
    // The target has to be left alone once reached, otherwise the redirects would never settle.
    add(Person::unverifiedWithEmail, kVerify, kVerify);
    add(Person::unverifiedWithEmail, "/complete-profile", "/complete-profile");
    add(Person::unverifiedWithEmail, "/signout", "/signout");
    // Being unverified moves a person away from public pages only. Private ones stay open to them.
    add(Person::unverifiedWithEmail, "/home", "/home");
    add(Person::unverifiedWithEmail, "/projects", "/projects");

    publicTo(Person::unverifiedWithoutEmail, "/complete-profile");
    add(Person::unverifiedWithoutEmail, "/complete-profile", "/complete-profile");
    add(Person::unverifiedWithoutEmail, "/home", "/home");

    // Without an address there is nothing to verify, so a finished setup is enough to be sent
    // home.
    publicTo(Person::unverifiedWithoutEmailSetUp, "/home");
    add(Person::unverifiedWithoutEmailSetUp, "/complete-profile", "/complete-profile");

    publicTo(Person::notSetUp, "/complete-profile");
    add(Person::notSetUp, "/complete-profile", "/complete-profile");
    add(Person::notSetUp, "/projects", "/projects");
    add(Person::notSetUp, "/signout", "/signout");

    publicTo(Person::complete, "/home");
    add(Person::complete, "/complete-profile", "/complete-profile");
    add(Person::complete, "/signout", "/signout");
    add(Person::complete, "/home", "/home");
    add(Person::complete, "/home?tab=2", "/home?tab=2");
    add(Person::complete, "/settings", "/settings");
    // A signed-in person keeps the unknown location, where a signed-out one is sent to "/".
    add(Person::complete, "/no-such-page", "/no-such-page");
    return all;
}

TEST(RouteGuard, EachPersonEndsWhereTheRulesSendThemAndStartsOnlyAtHome)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(nameOf(c.person)) + " at " + c.location.toStdString());
        RouterBed bed;
        bed.router();
        // The router already exists here, so the end of the restore triggers a first navigation,
        // which settle() lets run.
        bed.account->finishRestore(*bed.users, userOf(c.person));
        bed.settle();
        // That first navigation may already have reached "/home" and run the start actions.
        // Clearing the list leaves only what the next line causes.
        bed.started.clear();
        bed.router().go(c.location);
        EXPECT_EQ(bed.router().state().location, c.shown);
        // The stack holds just the final location: neither the earlier page nor the steps of a
        // redirect chain stay on it.
        EXPECT_EQ(bed.router().locations(), QStringList{c.shown});
        // The start actions run once per arrival at "/home", in order, and nowhere else.
        const bool atHome = RouterState::at(c.shown).path == "/home";
        // A complete person is at "/home" before this navigation too, so going there again counts
        // as a new arrival.
        EXPECT_EQ(bed.started, atHome ? QStringList({"connect", "configurations"}) : QStringList());
    }
}

TEST(RouteGuard, LeavesEveryLocationAloneWhileTheAccountIsBusy)
{
    // Once loading ends, several of these pairs would redirect, such as signed out at "/home" or
    // complete at "/signin", so staying put here is due to the loading state alone.
    for (const Person person : {Person::signedOut, Person::complete, Person::unverifiedWithEmail}) {
        for (const QString& location : {QStringLiteral("/home"), QStringLiteral("/no-such-page"),
                                        QStringLiteral("/signin"), QStringLiteral("/signout")}) {
            SCOPED_TRACE(std::string(nameOf(person)) + " at " + location.toStdString());
            RouterBed bed;
            // Nothing has called router() yet: building the provider is what asks the account to
            // check the session.
            ASSERT_TRUE(bed.account->loading) << "the router starts the restore when it is made";
            if (const auto user = userOf(person)) {
                // Puts the user into the holder without ending the loading, which finishRestore
                // would do in the same step.
                bed.users->updateUser(user);
            }
            EXPECT_EQ(bed.provider.guard(RouterState::at(location)), std::nullopt);
            EXPECT_TRUE(bed.started.isEmpty());
        }
    }
}

TEST(RouteGuard, ReadsOnlyThePathAndEncodesTheAddressInTheQuery)
{
    RouterBed bed;
    // The space, the ampersand and the equals sign would each break the query if written raw: the
    // ampersand would cut the address off at "a b". The setup is complete, yet the missing
    // verification decides first.
    bed.account->finishRestore(*bed.users, makeUser(false, QStringLiteral("a b&c=d@x.org"), true));
    // The old query is dropped, so email=other does not survive into the target.
    EXPECT_EQ(bed.provider.guard(RouterState::at("/signin?email=other")),
              QStringLiteral("/verify-email?email=a%20b%26c%3Dd%40x.org"));
    const std::optional<QString> target = bed.provider.guard(RouterState::at("/"));
    ASSERT_TRUE(target);
    // Reading the target back gives the original address, so encoding and decoding match.
    EXPECT_EQ(RouterState::at(*target).queryValue("email"), QStringLiteral("a b&c=d@x.org"));
    // "/signout" is a route of the public pages but not one of the guard's public paths.
    EXPECT_FALSE(bed.provider.publicPaths().contains("/signout"));
}

TEST(RouteGuard, ASignedOutPersonIsShownExactlyThePathsOfThePublicRoutes)
{
    // A table of its own: what is public is what the routes declare, not a list of the guard's.
    const auto users = std::make_shared<AppUserCubit>(std::make_shared<BoxStore>());
    // The provider gets neither an account nor start actions here, and the guard must still
    // answer.
    const RouterProvider provider({.routes = {publicTestRoute(QStringLiteral("/welcome")),
                                              tabTestRoute(QStringLiteral("/home"), 0)},
                                   .users = users});
    EXPECT_EQ(provider.publicPaths(), QStringList{"/welcome"});
    EXPECT_EQ(provider.guard(RouterState::at("/welcome?from=mail")), std::nullopt);
    // The fallback is "/" even though this table declares no such route.
    EXPECT_EQ(provider.guard(RouterState::at("/home")), QStringLiteral("/"));
    EXPECT_EQ(provider.guard(RouterState::at("/signin")), QStringLiteral("/")) << "no route declares it";
}

TEST(RouteGuard, TheRouterStartsTheRestoreOnceAndMovesOnWhenTheUserArrives)
{
    RouterBed bed;
    EXPECT_EQ(bed.account->checks, 1);
    bed.router();
    // Making the router does not ask the account a second time.
    EXPECT_EQ(bed.account->checks, 1);
    EXPECT_EQ(bed.router().topPage(), nullptr) << "nothing is shown while the restore runs";

    // The restore pushes the user and ends its loading in one step: the start goes straight home.
    bed.account->finishRestore(*bed.users, completeUser());
    EXPECT_EQ(bed.router().topPage(), nullptr) << "states reach the router after the step that emitted them";
    bed.settle();
    EXPECT_EQ(bed.router().locations(), QStringList{"/home"});
    // One pair of start actions, although the new user and the end of the restore both reach the
    // router.
    EXPECT_EQ(bed.started, QStringList({"connect", "configurations"}));
}

TEST(RouteGuard, ARestoreThatFindsNobodyStartsOnTheLandingPage)
{
    RouterBed bed;
    bed.router();
    // With nobody found no user state is emitted, so the router can learn of the end only through
    // the callback left with whenRestored.
    bed.account->finishRestore(*bed.users, std::nullopt);
    bed.settle();
    EXPECT_EQ(bed.router().locations(), QStringList{"/"});
}

TEST(RouteGuard, NoStoredSessionLeavesTheSignedOutPersonWhereTheyAre)
{
    RouterBed bed;
    // This navigation happens while the account is still loading, so the guard lets it pass. After
    // the restore the page stays because it is public.
    bed.router().go("/signup");
    bed.account->finishRestore(*bed.users, std::nullopt);
    bed.settle();
    EXPECT_EQ(bed.router().state().location, "/signup");
}

TEST(RouteGuard, RunsAgainOnEveryUserStateAtTheLocationShown)
{
    RouterBed bed;
    bed.account->finishRestore(*bed.users, completeUser());
    bed.router().go("/home");
    // Drops the actions run by arriving at "/home", so that the counts below belong to the updates
    // alone.
    bed.started.clear();

    for (int i = 0; i < 10; ++i) {
        bed.users->updateUser(completeUser());
    }
    bed.settle();
    // Ten updates with equal users give ten runs: they are neither merged nor skipped for being
    // the same.
    EXPECT_EQ(bed.started.count("connect"), 10);
    EXPECT_EQ(bed.started.count("configurations"), 10);
    EXPECT_EQ(bed.router().locations(), QStringList{"/home"});

    // On another tab the start actions stay quiet.
    bed.router().go("/settings");
    bed.started.clear();
    bed.users->updateUser(completeUser());
    bed.settle();
    EXPECT_TRUE(bed.started.isEmpty());
}

TEST(RouteGuard, SignOutMovesThePersonFromTheSignOutPageToTheStart)
{
    RouterBed bed;
    bed.account->finishRestore(*bed.users, completeUser());
    bed.router().go("/home");
    bed.router().go("/signout");
    EXPECT_EQ(bed.router().state().location, "/signout");

    // Signing out emits a state, the guard runs again at "/signout", and that path is not public.
    bed.users->updateUser(std::nullopt);
    bed.settle();
    EXPECT_EQ(bed.router().state().location, "/");
}

TEST(RouteGuard, ARefreshThatRedirectsReplacesTheWholeStack)
{
    RouterBed bed;
    bed.account->finishRestore(*bed.users, completeUser());
    bed.router().go("/home");
    // Pushed on top of "/home", so there are two entries for the redirect to clear.
    auto pushed = bed.router().push("/notifications");
    EXPECT_EQ(bed.router().locations(), QStringList({"/home", "/notifications"}));

    bed.users->updateUser(std::nullopt);
    bed.settle();
    EXPECT_EQ(bed.router().locations(), QStringList{"/"});
}

TEST(RouteGuard, ChainsThatDoNotSettleAreShownAsAnError)
{
    // The locator and the counter are declared before the router, which refers to both, so they
    // are destroyed after it.
    ServiceLocator locator;
    // A guard that always sends elsewhere: the navigation gives up after the redirect limit.
    int runs = 0;
    AppRouter router(AppRouter::Config{
        .routes = testRoutes(),
        .redirect = [&runs](const RouterState& state) -> std::optional<QString> {
            ++runs;
            return state.path == "/signin" ? QStringLiteral("/signup") : QStringLiteral("/signin");
        },
        .tabFrame = {},
        .locator = locator,
    });
    // Making the router already navigates, so no go() is needed. The guard runs once for the first
    // location and once after each redirect that is followed, up to the limit.
    EXPECT_EQ(runs, AppRouter::kRedirectLimit + 1);
    const auto* page = qobject_cast<PlaceholderPage*>(router.rootNavigator()->topPage());
    ASSERT_NE(page, nullptr);
    // The state keeps the location first asked for, not the one where the chain was cut off.
    EXPECT_EQ(router.state().location, "/");
}

} // namespace
} // namespace velmora::test
