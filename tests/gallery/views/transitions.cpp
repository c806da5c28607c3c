// Page transitions: the slide (over a slide page, which moves aside), the modal and the fade, each at
// its start, its middle and its end.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/route/app_router.h"
#include "core/route/placeholder_route.h"
#include "dependency_injection/service_locator.h"

#include "core/theme/theme_controller.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <vector>

namespace velmora::gallery {
namespace {

constexpr QSize kFrameSize(264, 240);

enum class Moment { start, middle, end };

// A hairline around a small window's worth of pages, so the edges of the moving pages show.
class Outline : public QWidget {
public:
    explicit Outline(QWidget* content)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(appTheme(this).colors.outline, 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

struct Move {
    QString from;
    QString to;
};

// Pages of their own, so the picture shows the transitions whatever the application's pages need.
std::vector<RouteDefinition> demoRoutes()
{
    return {placeholderRoute({.path = QStringLiteral("/first"), .page = QStringLiteral("FirstPage")}),
            placeholderRoute({.path = QStringLiteral("/slide"), .page = QStringLiteral("SlidePage")}),
            placeholderRoute({.path = QStringLiteral("/modal"), .page = QStringLiteral("ModalPage"),
                              .transition = TransitionType::modal}),
            placeholderRoute({.path = QStringLiteral("/faded"), .page = QStringLiteral("FadedPage"),
                              .transition = TransitionType::fade}),
            placeholderRoute({.path = QStringLiteral("/fade"), .page = QStringLiteral("FadePage"),
                              .transition = TransitionType::fade})};
}

// A router of its own showing `move` at one moment of its transition, once the window is shown.
QWidget* frameOf(const Context& c, QWidget* parent, const Move& move, Moment moment)
{
    static ServiceLocator noServices;
    auto* router = new AppRouter(
        AppRouter::Config{
            .routes = demoRoutes(), .redirect = {}, .tabFrame = {}, .locator = noServices, .initialLocation = move.from},
        parent);
    Navigator* navigator = router->rootNavigator();
    navigator->setFixedSize(kFrameSize);
    c.whenShown.push_back([router, move, moment] {
        auto pushed = router->push(move.to);
        auto* shell = qobject_cast<Navigator*>(router->rootNavigator()->topPage());
        QVariantAnimation* running = shell ? shell->runningTransition() : nullptr;
        if (!running) {
            return;
        }
        if (moment == Moment::end) {
            shell->finishTransition();
            return;
        }
        running->pause();
        running->setCurrentTime(moment == Moment::start ? 0 : running->duration() / 2);
    });
    return new Outline(navigator);
}

QWidget* momentsOf(const Context& c, QWidget* parent, const Move& move)
{
    return row({frameOf(c, parent, move, Moment::start), frameOf(c, parent, move, Moment::middle),
                frameOf(c, parent, move, Moment::end)});
}

const bool registered = add(QStringLiteral("transitions"), [](const Context& c) -> QWidget* {
    auto* sheet = new Sheet(c.parent);
    sheet->section(QStringLiteral("Slide · start, middle, end"),
                   momentsOf(c, sheet, {QStringLiteral("/first"), QStringLiteral("/slide")}));
    sheet->section(QStringLiteral("Modal · start, middle, end"),
                   momentsOf(c, sheet, {QStringLiteral("/first"), QStringLiteral("/modal")}));
    sheet->section(QStringLiteral("Fade · start, middle, end"),
                   momentsOf(c, sheet, {QStringLiteral("/faded"), QStringLiteral("/fade")}));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
