// The conversation screen as a person opens it, over an in-process stand-in: while the channel is on
// its way, when it cannot be opened (Retry and Back), and the messages of the assistant conversation
// and of a direct chat in the plain list; the report settings, their tone picker, and the sheets of a
// feature the plan lacks and of the paper agent without a project.

#include "page_shots.h"

#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_try_again.h"
#include "core/data/paging_controller.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_tap_area.h"
#include "features/chat/presentation/pages/chat_room_page.h"
#include "features/chat/presentation/widgets/chat_bot_configuration.h"
#include "features/chat/presentation/widgets/chat_option_picker.h"

#include "async.h"
#include "chat_room_testbed.h"
#include "discuss/plan_change.h"
#include "http/reply_gate.h"
#include "records/record_store.h"

#include <QTest>

#include <QPointer>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// Turns a wait that ran out or a missing widget into an error that names what did not appear. The
// waits below hand their result straight to it.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("chat room shot: ") + what);
    }
}

// The chat over its own stand-in and the page in the window. A channel request held back is let go
// before the stand-in stops.
struct ChatRoomBed {
    test::ChatRoomTestbed chat;
    std::shared_ptr<standin::ReplyGate> heldChannel;
    QPointer<ChatRoomPage> page;

    // Opens the gate and then waits until the page is gone or has its channel, so no request is
    // left hanging when the members are destroyed. The result of the wait is ignored on purpose of
    // the destructor's own rule: throwing from here would end the program.
    ~ChatRoomBed()
    {
        if (heldChannel) {
            heldChannel->open();
            test::waitUntil([this] { return !page || !page->state().isChannelLoading(); });
        }
    }

    void open(QWidget& window, ChatRoomArguments arguments) { page = chat.open(window, std::move(arguments)); }

    // The list being visible is not enough. The first page must also have stopped loading, and the
    // list view must have lost its graphics effect, as a picture taken with the effect still on
    // would not show the messages in their final look.
    void waitForMessages() const
    {
        require(test::waitUntil([this] {
                    return page->messageList()->isVisible()
                        && page->state().pagingController().status() != PagingStatus::loadingFirstPage
                        && !page->messageList()->listView()->graphicsEffect();
                }),
                "the messages never showed");
    }
};

// The assistant conversation on the person's plan, with or without a project, open with its agents.
void openAssistant(ChatRoomBed& bed, QWidget& window, const std::string& plan, bool project)
{
    standin::RecordStore& records = bed.chat.standin.server().records();
    // The plan and the projects are both changed before the configuration is loaded further down,
    // so what the page reads already matches them.
    standin::changePlan(records, bed.chat.standin.server().bus(), bed.chat.partnerId, plan);
    if (!project) {
        for (const auto& owned : records.all("project.project")) {
            // Only the projects of the signed-in partner are removed; those of others stay in the
            // records.
            if (owned["partner_id"] == bed.chat.partnerId) {
                records.unlink("project.project", {owned["id"].get<standin::RecordId>()});
            }
        }
    }
    test::await(bed.chat.configuration->loadConfigurations());
    bed.open(window, {.isBot = true});
    bed.waitForMessages();
    // The callers click the settings button or choose an agent right after this returns, and both
    // arrive separately from the messages.
    require(test::waitUntil([&bed] { return !bed.page->state().agents().empty() && bed.page->settingsButton()->isVisible(); }),
            "the agents never came");
}

// Chooses the agent through the page's state, not by a click. A slug that matches no agent changes
// nothing, and the shot's own check for its sheet then fails.
void selectAgent(ChatRoomBed& bed, const QString& slug)
{
    for (const ChatAgent& agent : bed.page->state().agents()) {
        if (agent.slug == slug) {
            bed.page->state().updateAgent(agent);
        }
    }
}

// Stages the drive over a new bed each time. Changed plans, removed projects and held or failing
// replies therefore stay within one staging.
PageShot shot(std::function<void(ChatRoomBed&, QWidget&)> drive)
{
    return {.stage =
                [drive](QWidget& window) {
                    auto bed = std::make_shared<ChatRoomBed>();
                    drive(*bed, window);
                    return std::shared_ptr<void>(bed);
                },
            .themes = {Brightness::light, Brightness::dark}};
}

const bool opening = addPageShot(QStringLiteral("chat_room"), QStringLiteral("opening"), shot([](ChatRoomBed& bed, QWidget& window) {
    bed.heldChannel = std::make_shared<standin::ReplyGate>();
    bed.chat.standin.server().routes().deliverNext(QStringLiteral("/api/discuss/channel/fetch"),
                                                   standin::Delivery::heldBy(bed.heldChannel));
    // Opened only after the held delivery is in place, as the page asks for its channel on its
    // own. Forcing the remote fetch makes sure that there is a request to hold.
    bed.open(window, {.forceRemoteFetch = true, .isBot = true});
    require(test::waitUntil([&bed] { return bed.page->state().isChannelLoading() && bed.page->loader()->isVisible(); }),
            "the loader never showed");
}));

const bool failed = addPageShot(QStringLiteral("chat_room"), QStringLiteral("open_failed"), shot([](ChatRoomBed& bed, QWidget& window) {
    // Set before the page opens, and for a single request, so it is the page's own channel fetch
    // that fails.
    bed.chat.standin.server().routes().failNext("discuss/channel/fetch", 1);
    bed.open(window, {.forceRemoteFetch = true, .isBot = true});
    require(test::waitUntil([&bed] { return bed.page->errorView()->isVisible(); }), "the error view never showed");
}));

const bool assistant = addPageShot(QStringLiteral("chat_room"), QStringLiteral("assistant_messages"),
                                   shot([](ChatRoomBed& bed, QWidget& window) {
                                       bed.open(window, {.isBot = true});
                                       bed.waitForMessages();
                                   }));

const bool direct = addPageShot(QStringLiteral("chat_room"), QStringLiteral("direct_messages"),
                                shot([](ChatRoomBed& bed, QWidget& window) {
                                    // A direct chat is found by the uuid of its channel, where the
                                    // assistant conversation needs only the isBot flag.
                                    bed.open(window, {.uuid = bed.chat.uuidOf(bed.chat.directChannelWithOther())});
                                    bed.waitForMessages();
                                }));

const bool settings = addPageShot(QStringLiteral("chat_room"), QStringLiteral("settings"), shot([](ChatRoomBed& bed, QWidget& window) {
    openAssistant(bed, window, "max", true);
    QTest::mouseClick(bed.page->settingsButton(), Qt::LeftButton);
    // The sheet does not exist before the click, so the pointer is tested before its visibility.
    require(test::waitUntil([&bed] { return bed.page->configurationSheet() && bed.page->configurationSheet()->isVisible(); }),
            "the settings never opened");
}));

const bool tonePicker = addPageShot(QStringLiteral("chat_room"), QStringLiteral("tone_picker"), shot([](ChatRoomBed& bed, QWidget& window) {
    openAssistant(bed, window, "max", true);
    QTest::mouseClick(bed.page->settingsButton(), Qt::LeftButton);
    // Waits only for the sheet to exist, which is what the click on its tone field needs. The
    // picker is then looked for among all the window's descendants.
    require(test::waitUntil([&bed] { return bed.page->configurationSheet() != nullptr; }), "the settings never opened");
    QTest::mouseClick(bed.page->configurationSheet()->toneField(), Qt::LeftButton);
    require(test::waitUntil([&window] { return window.findChild<ChatOptionPicker*>() != nullptr; }), "the picker never opened");
}));

const bool upgrade = addPageShot(QStringLiteral("chat_room"), QStringLiteral("upgrade_sheet"), shot([](ChatRoomBed& bed, QWidget& window) {
    // The project is left in place, so the plan is the one thing that can stand in the agent's
    // way.
    openAssistant(bed, window, "free", true);
    selectAgent(bed, QStringLiteral("research"));
    // Checked without waiting: the sheet has to be in the window by the time selectAgent returns.
    require(window.findChild<QWidget*>(QStringLiteral("upgradeSheet")) != nullptr, "the upgrade sheet never opened");
}));

const bool project = addPageShot(QStringLiteral("chat_room"), QStringLiteral("project_sheet"), shot([](ChatRoomBed& bed, QWidget& window) {
    // The reverse of the upgrade shot: a paid plan, but the partner's projects are removed before
    // the page opens.
    openAssistant(bed, window, "pro", false);
    selectAgent(bed, QStringLiteral("nerith"));
    require(window.findChild<QWidget*>(QStringLiteral("createProjectSheet")) != nullptr, "the project sheet never opened");
}));

} // namespace
} // namespace velmora::gallery
