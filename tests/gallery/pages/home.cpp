// The home shell over the application's routes for the signed-in demo person, from an in-process
// stand-in and its bus: the home tab at a narrow window (bottom bar) and wide ones (the rail), and the
// drawer the avatar opens on a narrow window.

#include "page_shots.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/route/navigator.h"
#include "features/home/presentation/pages/home_page.h"

#include "async.h"
#include "home_shell_testbed.h"

#include <QLayout>
#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

const QString kGroup = QStringLiteral("home");
const QSize kNarrow(700, 900);

void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("home shot: ") + what);
    }
}

// The shell's root navigator filling the window, on the home tab.
HomePage* openHome(test::HomeShellTestbed& bed, QWidget& window)
{
    window.layout()->addWidget(bed.router->rootNavigator());
    HomePage* page = nullptr;
    require(test::waitUntil([&] {
                page = window.findChild<HomePage*>();
                return page && page->isVisible();
            }),
            "the home tab was never shown");
    bed.router->rootNavigator()->finishTransition();
    return page;
}

PageShot homeShot(std::function<void(test::HomeShellTestbed&, QWidget&)> stage, std::vector<QSize> sizes)
{
    return {.stage =
                [stage](QWidget& window) {
                    auto bed = std::make_shared<test::HomeShellTestbed>();
                    stage(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .sizes = std::move(sizes),
            .themes = {Brightness::light, Brightness::dark}};
}

const bool tab = addPageShot(kGroup, QStringLiteral("tab"),
                             homeShot([](test::HomeShellTestbed& bed, QWidget& window) { openHome(bed, window); },
                                      {kNarrow, QSize(1200, 800), QSize(2560, 1440)}));

const bool drawer = addPageShot(kGroup, QStringLiteral("drawer"),
                                homeShot(
                                    [](test::HomeShellTestbed& bed, QWidget& window) {
                                        VUserAvatar* avatar = openHome(bed, window)->avatar();
                                        require(test::waitUntil([avatar] { return !avatar->visibleRegion().isEmpty(); }),
                                                "the avatar was never shown");
                                        QTest::mouseClick(avatar, Qt::LeftButton);
                                        require(test::waitUntil([&window] {
                                                    return !PresenterOverlay::openOver(&window).isEmpty();
                                                }),
                                                "the avatar never opened the drawer");
                                    },
                                    {kNarrow}));

} // namespace
} // namespace velmora::gallery
