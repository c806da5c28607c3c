// The usage page as a person meets it, over an in-process stand-in: while the usage is on its way,
// after a failed read, and for the demo person on each plan (pro with fifteen transactions, max,
// free, a plan named premium, and no plan left with nothing on it).

#include "page_shots.h"

#include "features/chat/presentation/pages/chat_usage_page.h"
#include "features/chat/presentation/widgets/chasing_dots.h"

#include "async.h"
#include "chat_usage_testbed.h"
#include "http/reply_gate.h"

#include <stdexcept>

namespace velmora::gallery {
namespace {

void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("chat usage shot: ") + what);
    }
}

// The page over its own stand-in. A read held back is let go before the stand-in stops.
struct ChatUsageBed {
    test::ChatUsageTestbed usage;
    std::shared_ptr<standin::ReplyGate> held;

    ~ChatUsageBed()
    {
        if (held) {
            held->open();
            test::waitUntil([this] { return !usage.page || !usage.page->loading(); });
        }
    }
};

PageShot shot(std::function<void(ChatUsageBed&, QWidget&)> drive)
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<ChatUsageBed>();
                    drive(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .themes = {Brightness::light, Brightness::dark}};
}

// The page settled on the person's plan and balance.
PageShot onPlan(std::optional<std::string> plan, std::optional<double> balance)
{
    return shot([plan, balance](ChatUsageBed& bed, QWidget& window) {
        if (plan != "pro") {
            bed.usage.setPlan(plan);
        }
        if (balance) {
            bed.usage.setBalance(*balance);
        }
        require(bed.usage.openSettled(window) != nullptr, "the usage never showed");
        require(bed.usage.page->content() != nullptr, "the usage read failed");
    });
}

const bool loading = addPageShot(QStringLiteral("chat_usage"), QStringLiteral("loading"), shot([](ChatUsageBed& bed, QWidget& window) {
    bed.held = std::make_shared<standin::ReplyGate>();
    bed.usage.standin.server().routes().deliverNext(QStringLiteral("/api/dataset/call_kw"), standin::Delivery::heldBy(bed.held));
    require(bed.usage.open(window) != nullptr, "the page never opened");
    require(test::waitUntil([&bed] { return bed.held->waiting() == 1; }), "the read never went");
    // A moment of the cycle where both dots show.
    bed.usage.page->spinner()->cycle().setCurrentTime(200);
    bed.usage.page->spinner()->cycle().pause();
}));

const bool empty = addPageShot(QStringLiteral("chat_usage"), QStringLiteral("empty"), shot([](ChatUsageBed& bed, QWidget& window) {
    bed.usage.standin.server().routes().failNext("dataset/call_kw", 1);
    require(bed.usage.openSettled(window) != nullptr, "the empty state never showed");
    require(bed.usage.page->shown() == bed.usage.page->emptyState(), "the read did not fail");
}));

const bool proPlan = addPageShot(QStringLiteral("chat_usage"), QStringLiteral("pro"), onPlan("pro", std::nullopt));
const bool maxPlan = addPageShot(QStringLiteral("chat_usage"), QStringLiteral("max"), onPlan("max", 120));
const bool freePlan = addPageShot(QStringLiteral("chat_usage"), QStringLiteral("free"), onPlan("free", 120));
const bool premium = addPageShot(QStringLiteral("chat_usage"), QStringLiteral("premium"), onPlan("premium", 120));
const bool none = addPageShot(QStringLiteral("chat_usage"), QStringLiteral("no_plan"), onPlan(std::nullopt, std::nullopt));

} // namespace
} // namespace velmora::gallery
