// The sheets a refused send opens, through the real router: "Upgrade" opens the purchase of the plan
// the feature needs, "Create Project" the project wizard; and a related question goes to the chat agent.

#include "features/chat/presentation/pages/chat_room_page.h"

#include "core/common/widgets/v_elevated_button.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "dependency_injection/service_locator.h"
#include "discuss/plan_change.h"
#include "records/record_store.h"

#include "async.h"
#include "chat_room_testbed.h"
#include "themed_window.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Puts the chat page behind a real router whose routes note what was opened, in purchased and
// wizardOpened. A test opens the assistant, selects an agent or changes the chat settings, presses
// the button of the sheet that comes up, and waits for the note. The member order matters, because
// members are destroyed in reverse.
class ChatRoomSheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.column->setContentsMargins(0, 0, 0, 0);
        window.column->addWidget(router.rootNavigator(), 1);
        ASSERT_TRUE(window.showReady());
        bed.standin.server().routes().observe("mail/message/post",
                                              [this](const standin::Json& params) { posts.push_back(params); });
    }

    // Plan and projects are set on the server first and the configuration is loaded after that, so
    // that the page starts from the changed records. With project false the partner's own projects
    // are removed and those of others stay.
    ChatRoomPage* openAssistant(const std::string& plan, bool project)
    {
        standin::RecordStore& records = bed.standin.server().records();
        standin::changePlan(records, bed.standin.server().bus(), bed.partnerId, plan);
        if (!project) {
            for (const auto& owned : records.all("project.project")) {
                if (owned["partner_id"] == bed.partnerId) {
                    records.unlink("project.project", {owned["id"].get<standin::RecordId>()});
                }
            }
        }
        await(bed.configuration->loadConfigurations());
        [[maybe_unused]] auto pushed = router.push(QStringLiteral("/chat-room"), ArgumentMap{{QStringLiteral("is_bot"), true}});
        router.rootNavigator()->finishTransition();
        // An EXPECT, since an ASSERT needs a function that returns void. The page is tested first
        // because the pointer is null until the route has built it.
        EXPECT_TRUE(waitUntil([&] { return page && !page->state().agents().empty() && page->state().package(); }));
        return page;
    }

    // A slug that no agent has leaves the selection as it was, without a failure here.
    void selectAgent(const QString& slug)
    {
        for (const ChatAgent& agent : page->state().agents()) {
            if (agent.slug == slug) {
                page->state().updateAgent(agent);
            }
        }
    }

    // Finds the sheet by its object name under the window. A failed ASSERT leaves only this
    // helper, and the test goes on to its own wait.
    void press(const char* sheet)
    {
        QWidget* shown = window.findChild<QWidget*>(QLatin1String(sheet));
        ASSERT_TRUE(shown);
        auto* action = shown->findChild<VElevatedButton*>(QStringLiteral("sheetAction"));
        ASSERT_TRUE(action);
        QTest::mouseClick(action, Qt::LeftButton);
    }

    // What the stand-in received, declared before it: it may still answer a post while it goes.
    std::vector<standin::Json> posts;
    ChatRoomTestbed bed;
    QPointer<ChatRoomPage> page;
    // Empty until the purchase route is built, and also when that route gets no slug, so a
    // purchase without a plan fails the test's wait.
    std::optional<QString> purchased;
    bool wizardOpened = false;
    // Declared before router, whose initializer reads it.
    ServiceLocator locator;
    AppRouter router{AppRouter::Config{
        .routes = {{QStringLiteral("/home"), rootNavigatorKey, [](const PageRequest&) { return RoutePage{new QWidget}; }},
                   {QStringLiteral("/chat-room"), rootNavigatorKey,
                    [this](const PageRequest& request) {
                        ThemedWindow scratch;
                        page = bed.open(scratch, ChatRoomArguments::read(request.state));
                        // Taken out of the scratch window before that window goes at the end of
                        // this call, as a Qt parent deletes its children.
                        page->setParent(nullptr);
                        return RoutePage{page};
                    }},
                   {QStringLiteral("/service-subscribe"), rootNavigatorKey,
                    [this](const PageRequest& request) {
                        const ArgumentMap* arguments = request.state.extra.map();
                        purchased = arguments && arguments->contains(QStringLiteral("slug"))
                                      ? std::optional<QString>(std::any_cast<QString>(arguments->at(QStringLiteral("slug"))))
                                      : std::nullopt;
                        return RoutePage{new QWidget};
                    }},
                   {QStringLiteral("/create-project"), rootNavigatorKey,
                    [this](const PageRequest&) {
                        wizardOpened = true;
                        return RoutePage{new QWidget};
                    }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/home"),
    }};
    // Declared last and so destroyed first, while the router and the testbed still exist.
    ThemedWindow window;
};

// One case: the plan the partner has, the agent to select and the slug of the plan that must be
// offered. The agent "settings" picks the branch that changes the report tone instead of selecting
// an agent.
struct Upgrade {
    const char* what;
    const char* plan;
    const char* agent;
    const char* slug;
};

class ChatRoomUpgrade : public ChatRoomSheetsTest, public ::testing::WithParamInterface<Upgrade> {};

TEST_P(ChatRoomUpgrade, OpensThePurchaseOfThePlanTheFeatureNeeds)
{
    openAssistant(GetParam().plan, true);
    if (std::string(GetParam().agent) == "settings") {
        ChatConfig formal = page->state().chatConfig();
        formal.reportTone = QStringLiteral("formal");
        page->state().applyChatConfig(formal);
    } else {
        selectAgent(QLatin1String(GetParam().agent));
    }
    press("upgradeSheet");
    ASSERT_TRUE(waitUntil([this] { return purchased.has_value(); }));
    EXPECT_EQ(*purchased, QLatin1String(GetParam().slug));
}

// Report customization leads to max from free as well as from pro, so the sheet must go by the
// feature and not by the next plan up. The names end up in the test names, so they must be unique
// and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Chat, ChatRoomUpgrade,
                         ::testing::Values(Upgrade{"AgentsOnFreeNeedPro", "free", "search", "pro"},
                                           Upgrade{"ReportCustomizationOnProNeedsMax", "pro", "settings", "max"},
                                           Upgrade{"ReportCustomizationOnFreeNeedsMax", "free", "settings", "max"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ChatRoomSheetsTest, TheProjectSheetOpensTheProjectWizard)
{
    openAssistant("pro", false);
    selectAgent(QStringLiteral("nerith"));
    press("createProjectSheet");
    ASSERT_TRUE(waitUntil([this] { return wizardOpened; }));
}

TEST_F(ChatRoomSheetsTest, ARelatedQuestionGoesToTheChatAgent)
{
    openAssistant("pro", true);
    selectAgent(QStringLiteral("research"));
    page->state().sendFollowUp(QStringLiteral("What about older adults?"));
    ASSERT_TRUE(waitUntil([this] { return posts.size() == 1; }));
    EXPECT_EQ(posts[0]["post_data"]["body"], "What about older adults?");
    // The selection itself has moved from research to chat, and the post carries the id of that
    // agent.
    EXPECT_EQ(page->state().selectedAgent()->slug, QStringLiteral("chat"));
    EXPECT_EQ(posts[0]["post_data"]["agent_type_id"], page->state().selectedAgent()->id);
}

} // namespace
} // namespace velmora::test
