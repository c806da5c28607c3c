// The scholarships tab as the demo person meets it, over an in-process stand-in: the invitation
// before they subscribe and the notice after, at rest (the bell upright), also on a narrow window.

#include "page_shots.h"

#include "features/scholarship/presentation/pages/scholarships_page.h"

#include "scholarships_tab_bed.h"

#include <stdexcept>

namespace velmora::gallery {
namespace {

const QSize kNarrow(700, 800);

PageShot tabShot(bool subscribed)
{
    return {.stage =
                [subscribed](QWidget& window) {
                    auto bed = std::make_shared<test::ScholarshipsTabBed>();
                    bed->signIn();
                    if (subscribed && !bed->subscribe()) {
                        throw std::runtime_error("scholarships shot: the subscription failed");
                    }
                    bed->open(window);
                    return std::shared_ptr<void>(bed);
                },
            .sizes = {QSize(900, 700), QSize(2560, 1440), kNarrow},
            .themes = {Brightness::light, Brightness::dark}};
}

const bool invitation = addPageShot(QStringLiteral("scholarships"), QStringLiteral("invitation"), tabShot(false));
const bool subscribed = addPageShot(QStringLiteral("scholarships"), QStringLiteral("subscribed"), tabShot(true));

} // namespace
} // namespace velmora::gallery
