/*
 * Turns every navigation into a change of one stack, entries_, from which render() works out
 * afresh what each of the nested navigators shows. go, push, replace and a refresh that changes
 * something end in show(), while pushPage and pop edit the stack themselves. show() and pop()
 * release the entries that leave only after rendering, which completes the coroutine waiting on
 * each one's slot. Frames and kept-alive pages are remembered between renders through QPointers,
 * so one deleted elsewhere reads as null and is made again when needed.
 */
#include "core/route/app_router.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/route/back_inputs.h"
#include "core/route/placeholder_page.h"
#include "core/utils/completion.h"
#include "dependency_injection/service_locator.h"

#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

Q_LOGGING_CATEGORY(lcRouter, "velmora.route")

namespace {

constexpr auto kPrefix = "[Router] ";
const char* const kRouterProperty = "velmora.router";
const char* const kViewStateKeyProperty = "velmora.viewStateKey";

// The default tab frame: the tab navigator alone.
QWidget* plainTabFrame(Navigator* tabNavigator)
{
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabNavigator);
    return frame;
}

} // namespace

// Shared by the stack entry and the coroutine that waits for it, so the result can still be read
// when the entry is gone.
struct AppRouter::PushSlot {
    std::shared_ptr<Completion> done = std::make_shared<Completion>();
    std::any result;
};

AppRouter::AppRouter(Config config, QObject* parent)
    : QObject(parent), config_(std::move(config)), root_(new Navigator(QString::fromLatin1(rootNavigatorKey.label)))
{
    if (!config_.tabFrame) {
        config_.tabFrame = plainTabFrame;
    }
    root_->setProperty(kRouterProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    // The relay takes the root navigator as its parent, so it is deleted with it and needs no
    // member here; root_ must exist by now.
    new BackInputRelay(*this);
    // Runs last, as it calls the redirect and the page builders on this router. Its
    // locationChanged goes out before the creator of the router can connect, so the first location
    // has to be read from state().
    if (config_.initialLocation) {
        go(*config_.initialLocation);
    }
}

AppRouter::~AppRouter()
{
    // Completes the pushes still waiting, with an empty result, so that no caller waits for a page
    // that can no longer be popped.
    for (Entry& entry : entries_) {
        release(entry);
    }
    // The QPointer is null if a parent widget has already deleted the navigator, and the delete
    // then does nothing.
    delete root_.data();
}

AppRouter* AppRouter::of(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        const QVariant router = at->property(kRouterProperty);
        if (router.isValid()) {
            return qobject_cast<AppRouter*>(router.value<QObject*>());
        }
    }
    // A presenter stands beside the navigators in their window, not inside them. Only what it holds
    // looks further: a page already taken off its navigator (popped, not yet deleted) finds no router,
    // so a late input on it moves nothing.
    if (const QWidget* top = widget && PresenterOverlay::of(widget) ? widget->window() : nullptr) {
        // The root navigator carries the property, so a search through the whole window finds it
        // from a presenter that has no navigator among its parents.
        for (const QWidget* child : top->findChildren<const QWidget*>()) {
            const QVariant router = child->property(kRouterProperty);
            if (router.isValid()) {
                return qobject_cast<AppRouter*>(router.value<QObject*>());
            }
        }
    }
    return nullptr;
}

// The nearest key wins, starting with the widget itself. Pages with an empty key never get the
// property, so the walk passes over them to whatever holds them.
QString viewStateKeyOf(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        const QVariant key = at->property(kViewStateKeyProperty);
        if (key.isValid()) {
            return key.toString();
        }
    }
    return {};
}

RouterState AppRouter::state() const
{
    return entries_.empty() ? RouterState{} : entries_.back().state;
}

QWidget* AppRouter::topPage() const
{
    return entries_.empty() ? nullptr : entries_.back().page.data();
}

QStringList AppRouter::locations() const
{
    QStringList list;
    for (const Entry& entry : entries_) {
        if (!entry.routeless) {
            list << entry.state.location;
        }
    }
    return list;
}

void AppRouter::go(const QString& location, RouteExtra extra)
{
    navigate(Action::go, location, std::move(extra));
}

// A QCoro task runs at once up to its first wait, so the page is on the stack when the caller gets
// the task. `location` is a reference into the caller and must not be used after the wait.
QCoro::Task<std::any> AppRouter::push(const QString& location, RouteExtra extra)
{
    const auto slot = std::make_shared<PushSlot>();
    navigate(Action::push, location, std::move(extra), slot);
    const std::shared_ptr<Completion> done = slot->done;
    co_await done->wait();
    co_return slot->result;
}

// Skips the redirect and emits no locationChanged, since the location stays the same. The entry
// copies the state beneath it, so state() goes on giving that location and its argument object.
// Its keepAlive stays false, so the page is deleted once it is popped.
QCoro::Task<std::any> AppRouter::pushPage(RoutePage page)
{
    const auto slot = std::make_shared<PushSlot>();
    Entry entry;
    entry.state = state();
    if (!entries_.empty()) {
        // Over a tab page it covers the tab frame, as the signed-in detail pages do.
        const NavigatorKey beneath = entries_.back().navigator;
        entry.navigator = beneath.depth == tabNavigatorKey.depth ? shellNavigatorKey : beneath;
    }
    entry.page = page.content;
    entry.transition = page.transition;
    if (!page.viewStateKey.isEmpty()) {
        entry.page->setProperty(kViewStateKeyProperty, page.viewStateKey);
    }
    entry.routeless = true;
    entry.slot = slot;
    entries_.push_back(std::move(entry));
    render();
    const std::shared_ptr<Completion> done = slot->done;
    co_await done->wait();
    co_return slot->result;
}

void AppRouter::replace(const QString& location, RouteExtra extra)
{
    navigate(Action::replace, location, std::move(extra));
}

void AppRouter::pop(std::any result)
{
    if (!canPop()) {
        qCWarning(lcRouter).noquote() << kPrefix + QStringLiteral("⚠️ Nothing to pop at %1").arg(loggableLocation(state().location));
        return;
    }
    Entry top = std::move(entries_.back());
    entries_.pop_back();
    render();
    // Comes after render(), so whoever receives the result already finds the page beneath on top.
    release(top, std::move(result));
    emit locationChanged(state().location);
}

// Asks the redirect about the top location only. When the answer is that same location the stack
// is left alone; any other answer replaces the whole stack. With /a and /b stacked, a redirect
// from /b to /c leaves /c alone, which is given the argument object of /b.
void AppRouter::refresh()
{
    if (entries_.empty()) {
        return;
    }
    const RouterState current = entries_.back().state;
    const std::optional<QString> target = resolve(current.location);
    if (target && *target == current.location) {
        return;
    }
    show(Action::go, current.location, target, current.extra);
}

std::optional<QString> AppRouter::resolve(QString location)
{
    if (!config_.redirect) {
        return location;
    }
    // With a limit of 5 the redirect is asked at most six times: five answers may each move the
    // location on, and the sixth call has to settle. If it names yet another location, the loop
    // ends and there is no result.
    for (int step = 0; step <= kRedirectLimit; ++step) {
        const std::optional<QString> target = config_.redirect(RouterState::at(location));
        // A redirect to the location being shown is none: this ends the chains that settle.
        if (!target || *target == location) {
            return location;
        }
        location = *target;
    }
    return std::nullopt;
}

void AppRouter::navigate(Action action, const QString& location, RouteExtra extra, std::shared_ptr<PushSlot> slot)
{
    show(action, location, resolve(location), std::move(extra), std::move(slot));
}

void AppRouter::show(Action action, const QString& asked, const std::optional<QString>& resolved, RouteExtra extra,
                     std::shared_ptr<PushSlot> slot)
{
    // The locations that go are taken off first: a page kept alive among them may come back.
    std::vector<Entry> gone;
    if (action == Action::go) {
        gone = std::exchange(entries_, {});
    } else if (action == Action::replace && !entries_.empty()) {
        // Only the top goes. On an empty stack a replace has nothing to take off and simply adds
        // its entry.
        gone.push_back(std::move(entries_.back()));
        entries_.pop_back();
    }
    Entry entry = resolved ? makeEntry(*resolved, std::move(extra))
                           : makeEntry(asked, std::move(extra), QStringLiteral("too many redirects"));
    entry.slot = std::move(slot);
    entries_.push_back(std::move(entry));
    render();
    // render() has already taken the old pages off their navigators; what is left is to complete
    // the pushes that wait on them, with an empty result.
    for (Entry& old : gone) {
        release(old);
    }
    emit locationChanged(state().location);
}

int AppRouter::tabOf(const QString& location) const
{
    const QString path = RouterState::at(location).path;
    const auto route = std::find_if(config_.routes.begin(), config_.routes.end(),
                                    [&](const RouteDefinition& r) { return r.path == path; });
    return route != config_.routes.end() ? route->tab.value_or(0) : 0;
}

// Finds the page for a location, in the order given problem, unknown path, kept page, new page.
// The first two leave the entry in the root navigator, its default, while a builder that throws
// RouteArgumentError has its placeholder shown in the route's own navigator.
AppRouter::Entry AppRouter::makeEntry(const QString& location, RouteExtra extra, const QString& problem)
{
    Entry entry;
    entry.state = RouterState::at(location, std::move(extra));
    const auto route = std::find_if(config_.routes.begin(), config_.routes.end(),
                                    [&](const RouteDefinition& r) { return r.path == entry.state.path; });
    const auto problemPage = [this, &entry](PlaceholderPage::Problem kind, const QString& detail) {
        qCWarning(lcRouter).noquote() << kPrefix + QStringLiteral("❌ %1: %2").arg(loggableLocation(entry.state.location), detail);
        ServiceLocator& locator = config_.locator;
        // No notices while no connectivity is wired (a router of its own in a test).
        auto connectivity = locator.isRegistered<AppInternetConnectionCubit>() ? locator.get<AppInternetConnectionCubit>()
                                                                               : nullptr;
        entry.page = new PlaceholderPage(entry.state.path, kind, std::move(connectivity));
        entry.transition = &PageTransition::platformDefault();
    };
    if (!problem.isEmpty()) {
        problemPage(PlaceholderPage::Problem::notShown, problem);
        return entry;
    }
    if (route == config_.routes.end()) {
        problemPage(PlaceholderPage::Problem::notFound, QStringLiteral("no route has this path"));
        return entry;
    }
    entry.navigator = route->navigator;
    // Pages are kept by path, so locations that differ only in their query share one. A kept page
    // is reused without running the builder, but only while no entry on the stack shows it: one
    // widget cannot stand at two places, so a second entry for the path builds its own.
    const auto kept = keptAlive_.find(entry.state.path);
    if (kept != keptAlive_.end() && kept->second.first
        && std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.page == kept->second.first; })) {
        entry.page = kept->second.first;
        entry.transition = kept->second.second;
        entry.keepAlive = true;
        return entry;
    }
    try {
        RoutePage page = route->build(PageRequest{entry.state, config_.locator});
        entry.page = page.content;
        entry.transition = page.transition;
        if (!page.viewStateKey.isEmpty()) {
            entry.page->setProperty(kViewStateKeyProperty, page.viewStateKey);
        }
        entry.keepAlive = page.keepAlive;
        if (page.keepAlive) {
            keptAlive_[entry.state.path] = {entry.page, entry.transition};
        }
    } catch (const RouteArgumentError& error) {
        problemPage(PlaceholderPage::Problem::notShown, QString::fromUtf8(error.what()));
    }
    return entry;
}

// Does nothing for an entry without a push or one already completed. The result is stored before
// complete(), because that lets the waiting coroutine read it.
void AppRouter::release(Entry& entry, std::any result)
{
    if (entry.slot && !entry.slot->done->isDone()) {
        entry.slot->result = std::move(result);
        entry.slot->done->complete();
    }
}

// Gives the shell for the ordinal-th run of signed-in pages, counted from the bottom. The same
// ordinal gets the navigator of the last render, so pages that stay are not moved to another
// parent. `used` gathers the frames this render needs.
AppRouter::Frame& AppRouter::shellFrame(int ordinal, std::map<int, Frame>& used)
{
    Frame& frame = shellFrames_[ordinal];
    if (!frame.navigator) {
        // The shell's frame is its navigator, with nothing around it.
        frame.navigator = new Navigator(QString::fromLatin1(shellNavigatorKey.label));
        frame.frame = frame.navigator.data();
    }
    used[ordinal] = frame;
    return frame;
}

AppRouter::Frame& AppRouter::tabFrame(int ordinal, std::map<int, Frame>& used)
{
    Frame& frame = tabFrames_[ordinal];
    // Both are made anew if either is gone, because the frame is built around this very navigator.
    if (!frame.navigator || !frame.frame) {
        frame.navigator = new Navigator(QString::fromLatin1(tabNavigatorKey.label));
        frame.frame = config_.tabFrame(frame.navigator);
    }
    used[ordinal] = frame;
    return frame;
}

// Walks the stack from the bottom and groups neighbouring entries by navigator depth. For depths
// 0, 2, 2, 1, 2 the root gets the first page and shell 0; shell 0 gets tab frame 0, the page of
// depth 1 and tab frame 1; tab frame 0 holds two pages and tab frame 1 the last one.
void AppRouter::render()
{
    const PageTransition* frameTransition = &PageTransition::platformDefault();
    std::vector<Navigator::Page> rootPages;
    std::map<int, std::vector<Navigator::Page>> shellPages;
    std::map<int, std::vector<Navigator::Page>> tabPages;
    std::map<int, Frame> usedShells;
    std::map<int, Frame> usedTabs;
    // Both start at -1 so that the first run gets ordinal 0. Tab ordinals run on across shells,
    // which keeps the keys of tabFrames_ distinct.
    int shell = -1;
    int tab = -1;
    bool inShell = false;
    bool inTab = false;
    for (const Entry& entry : entries_) {
        const Navigator::Page page{entry.page, entry.transition, entry.keepAlive};
        if (entry.navigator.depth == 0) {
            rootPages.push_back(page);
            // A root page ends the run, so that a signed-in page above it opens a new shell on top
            // of it and does not join the one beneath.
            inShell = false;
            continue;
        }
        if (!inShell) {
            rootPages.push_back({shellFrame(++shell, usedShells).frame, frameTransition});
            inShell = true;
            // A tab frame belongs to one shell, so a new shell needs a new one.
            inTab = false;
        }
        if (entry.navigator.depth == 1) {
            shellPages[shell].push_back(page);
            inTab = false;
            continue;
        }
        if (!inTab) {
            shellPages[shell].push_back({tabFrame(++tab, usedTabs).frame, frameTransition});
            inTab = true;
        }
        tabPages[tab].push_back(page);
    }
    // Innermost first: a frame that is new gets its pages before it is shown.
    for (auto& [ordinal, pages] : tabPages) {
        usedTabs[ordinal].navigator->setPages(std::move(pages));
    }
    for (auto& [ordinal, pages] : shellPages) {
        usedShells[ordinal].navigator->setPages(std::move(pages));
    }
    // Frames left out go with the navigator that held them.
    shellFrames_ = std::move(usedShells);
    tabFrames_ = std::move(usedTabs);
    root_->setPages(std::move(rootPages));
}

} // namespace velmora
