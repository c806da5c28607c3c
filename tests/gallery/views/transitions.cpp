// Page transitions: the slide (over a slide page, which moves aside), the modal and the fade, each at
// its start, its middle and its end.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/route/app_router.h"
#include "core/route/route_arguments.h"
#include "dependency_injection/init_dependencies.h"
#include "dependency_injection/service_locator.h"

#include "core/theme/theme_controller.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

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
    RouteExtra fromExtra;
    QString to;
    RouteExtra toExtra;
};

// A router of its own showing `move` at one moment of its transition, once the window is shown.
QWidget* frameOf(const Context& c, QWidget* parent, const Move& move, Moment moment)
{
    static ServiceLocator noServices;
    auto* router = new AppRouter(
        AppRouter::Config{.routes = routesOf(featureEntries()), .redirect = {}, .tabFrame = {}, .locator = noServices},
        parent);
    router->go(move.from, move.fromExtra);
    Navigator* navigator = router->rootNavigator();
    navigator->setFixedSize(kFrameSize);
    c.whenShown.push_back([router, move, moment] {
        auto pushed = router->push(move.to, move.toExtra);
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
    const ArgumentMap payment{{"order_id", 42}, {"invoice", Invoice{.id = 7, .name = QStringLiteral("INV/2026/0042")}},
                              {"amount", 120.0}};
    ArgumentMap processing = payment;
    processing.emplace(QStringLiteral("payment_details"), ArgumentMap{});
    sheet->section(QStringLiteral("Slide · start, middle, end"),
                   momentsOf(c, sheet, {QStringLiteral("/notifications"), {}, QStringLiteral("/edit-profile"), {}}));
    sheet->section(QStringLiteral("Modal · start, middle, end"),
                   momentsOf(c, sheet, {QStringLiteral("/notifications"), {}, QStringLiteral("/create-project"), {}}));
    sheet->section(QStringLiteral("Fade · start, middle, end"),
                   momentsOf(c, sheet, {QStringLiteral("/payment"), payment, QStringLiteral("/process-payment"), processing}));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
