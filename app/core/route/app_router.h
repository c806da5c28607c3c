#pragma once

#include "core/route/navigator.h"
#include "core/route/route_definition.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcRouter)

class Completion;

// The navigation layer: the stack of locations shown, their pages in three nested navigators, the
// redirect applied to every location before it is shown and again on every refresh.
//
// A location is shown by go (it replaces the stack), push (it is stacked; the push completes with the
// result given to the pop that removes it, or with none when it goes otherwise) or replace (it takes
// the top's place). Each location's page is made when it is shown and destroyed when it is popped or
// replaced. Consecutive signed-in pages share one shell navigator, and consecutive tab pages one tab
// navigator inside the tab frame. The back inputs nothing in the window used go to the page on top
// (BackInputRelay).
class AppRouter : public QObject {
    Q_OBJECT
public:
    // How many redirects one navigation may take before it is shown as an error.
    static constexpr int kRedirectLimit = 5;

    using Redirect = std::function<std::optional<QString>(const RouterState&)>;
    // The frame of the tab pages (the home page), given the tab navigator to show inside it.
    using TabFrame = std::function<QWidget*(Navigator* tabNavigator)>;

    struct Config {
        std::vector<RouteDefinition> routes;
        Redirect redirect;
        TabFrame tabFrame;
        ServiceLocator& locator;
        // None: the router shows nothing until its first go().
        std::optional<QString> initialLocation = QStringLiteral("/");
    };

    explicit AppRouter(Config config, QObject* parent = nullptr);
    ~AppRouter() override;

    // The outermost navigator, which the main window shows. It goes with the router.
    Navigator* rootNavigator() const { return root_; }

    void go(const QString& location, RouteExtra extra = {});
    // Completes with the result the page is popped with; with an empty value when it goes otherwise.
    QCoro::Task<std::any> push(const QString& location, RouteExtra extra = {});
    // Stacks a page that has no route of its own (a task editor opened from its board), made by the
    // caller and taken by the router, with its transition, over the page on top and in its navigator
    // (the shell's, over a tab page); it is popped and completes as a pushed location does. The
    // location shown stays that of the page beneath.
    QCoro::Task<std::any> pushPage(RoutePage page);
    void replace(const QString& location, RouteExtra extra = {});
    // Takes the top page off with `result`; does nothing when only one page is shown.
    void pop(std::any result = {});
    bool canPop() const { return entries_.size() > 1; }

    // The location shown on top, with its argument object, and its page.
    RouterState state() const;
    QWidget* topPage() const;
    // Every location of the stack, bottom first (a pushed page adds none).
    QStringList locations() const;

    // The item of the navigation rail that a location selects: its route's; home's (0) when its route
    // names none or no route has its path. The query does not count.
    int tabOf(const QString& location) const;

    // Runs the redirect again for the location shown and applies its answer.
    void refresh();

    // The view state kept under a page's key while the route lives (scroll offsets and the like).
    QVariantMap& viewState(const QString& key) { return viewStates_[key]; }

    // The router whose pages `widget` sits in, or whose window the presenter holding it is open over;
    // null outside any.
    static AppRouter* of(const QWidget* widget);

signals:
    void locationChanged(const QString& location);

private:
    struct PushSlot;
    struct Entry {
        RouterState state;
        NavigatorKey navigator = rootNavigatorKey;
        QPointer<QWidget> page;
        const PageTransition* transition = nullptr;
        bool keepAlive = false;
        // A page pushed without a route: it stands at the location beneath.
        bool routeless = false;
        std::shared_ptr<PushSlot> slot;
    };
    struct Frame {
        QPointer<QWidget> frame;
        QPointer<Navigator> navigator;
    };
    enum class Action { go, push, replace };

    // The location after every redirect; none when the redirects do not end.
    std::optional<QString> resolve(QString location);
    // Redirects the location, then shows it.
    void navigate(Action action, const QString& location, RouteExtra extra, std::shared_ptr<PushSlot> slot = nullptr);
    // Shows the location the redirects ended at, or an error page for `asked` when they did not end.
    void show(Action action, const QString& asked, const std::optional<QString>& resolved, RouteExtra extra,
              std::shared_ptr<PushSlot> slot = nullptr);
    Entry makeEntry(const QString& location, RouteExtra extra, const QString& problem = {});
    void release(Entry& entry, std::any result = {});
    void render();
    Frame& shellFrame(int ordinal, std::map<int, Frame>& used);
    Frame& tabFrame(int ordinal, std::map<int, Frame>& used);

    Config config_;
    QPointer<Navigator> root_;
    std::vector<Entry> entries_;
    std::map<int, Frame> shellFrames_;
    std::map<int, Frame> tabFrames_;
    std::map<QString, QVariantMap> viewStates_;
    // The pages kept alive, by path, while their navigator lives.
    std::map<QString, std::pair<QPointer<QWidget>, const PageTransition*>> keptAlive_;
};

// The key under which the page holding `widget` keeps its view state; empty when it has none.
QString viewStateKeyOf(const QWidget* widget);

} // namespace velmora
