#include "project_create_bed.h"
#include "fakes/quiet_connection.h"

#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/widgets/sliding_pager.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/network/connection_checker.h"
#include "core/common/models/user_model.h"
#include "core/services/research/api/auth_client.h"
#include "features/project/presentation/widgets/project_setup/p_general_info_setup.h"
#include "features/project/presentation/widgets/project_setup/p_type_setup.h"
#include "features/project/presentation/widgets/project_setup/research_list_steps.h"
#include "core/data/box_names.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "project_bloc_fixture.h"

#include <QBoxLayout>
#include <QHttpServerRequest>
#include <QTest>

namespace velmora::test {

ProjectCreateBed::ProjectCreateBed(const QDateTime& now)
    : clock(std::make_shared<ManualClock>(now.toMSecsSinceEpoch())),
      connectivity(std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(),
                                                                std::chrono::milliseconds(0))),
      askAi(std::make_shared<AppAskAiCubit>(service))
{
    // The bloc gets this bed's own user holder, the one signIn() updates later.
    bloc = makeProjectBloc(service, *boxes, *users);
}

qint64 ProjectCreateBed::signIn()
{
    const auto& demo = standin::verifiedDemoAccount();
    LoginParams login{.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))};
    const Json payload = await(service->authClient().login(std::move(login)));
    const User user = UserModel::fromJson(payload);
    users->updateUser(user);
    // Gives 0 when the person has no partner.
    return user.partner ? user.partner->id : 0;
}

ProjectCreatePage* ProjectCreateBed::open(QWidget& parent)
{
    auto* page = new ProjectCreatePage({.projects = bloc,
                                        .users = users,
                                        .askAi = askAi,
                                        .connectivity = connectivity,
                                        .clock = clock,
                                        .progressRun = std::chrono::milliseconds(1)},
                                       &parent);
    // Stretch 1 lets the page take the column's spare room. A parent with another layout, or none,
    // still owns the page, but nothing here places it.
    if (auto* column = qobject_cast<QBoxLayout*>(parent.layout())) {
        column->addWidget(page, 1);
    }
    page->show();
    return page;
}

std::shared_ptr<std::vector<standin::Json>> ProjectCreateBed::recordCreations()
{
    // The watcher holds its own share of the list, so it can go on writing after the test has let
    // its copy go.
    auto received = std::make_shared<std::vector<standin::Json>>();
    // Watched as it arrives, so a request the stand-in then fails is seen too.
    standin.server().routes().watch(QStringLiteral("/api/project/project-create"),
                                    [received](const QHttpServerRequest& request) {
                                        received->push_back(standin::Json::parse(request.body().toStdString())["params"]);
                                    });
    return received;
}

bool settledOn(ProjectCreatePage& page, int index)
{
    // The page's index and the pager's are both compared, and the slide must be over: an index
    // alone could match while the page is still moving into view.
    return waitUntil([&page, index] {
        return !page.pager()->isSliding() && page.pager()->currentIndex() == index && page.currentPage() == index;
    });
}

VElevatedButton* continueButton(ProjectCreatePage& page)
{
    ProgressLayoutFrame* frame = page.progressLayout()->frame();
    return frame ? frame->continueButton() : nullptr;
}

VElevatedButton* backButton(ProjectCreatePage& page)
{
    ProgressLayoutFrame* frame = page.progressLayout()->frame();
    return frame ? frame->backButton() : nullptr;
}

bool pressContinue(ProjectCreatePage& page)
{
    // Taken before the click, because the click itself moves currentPage(): from page 1 the wait
    // is for 2, while reading it afterwards could wait for 3.
    const int next = page.currentPage() + 1;
    VElevatedButton* button = continueButton(page);
    // With no button or a disabled one the click could not move the pager, so false comes at once
    // instead of after the full wait.
    if (!button || !button->isEnabled()) {
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return settledOn(page, next);
}

void retype(QWidget* editor, const QString& text)
{
    editor->setFocus(Qt::TabFocusReason);
    // Select-all and Backspace empty the editor first, so the typed text replaces the old one
    // instead of joining it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
}

bool answerUpToTimeline(ProjectCreatePage& page)
{
    // Index 2 is the third card, so the step has to offer at least three.
    QTest::mouseClick(page.typeStep()->cards()[2], Qt::LeftButton);
    if (!pressContinue(page)) {
        return false;
    }
    retype(page.generalInfoStep()->nameField()->editor(), QStringLiteral("Malaria in Douala"));
    retype(page.generalInfoStep()->descriptionField()->editor(), QStringLiteral("Clean water and malaria risk"));
    if (!pressContinue(page)) {
        return false;
    }
    // The blanks before this question and after the objective below are typed as they stand, so a
    // test on the created project has to reckon with untrimmed input.
    retype(page.questionsStep()->field(0)->editor(), QStringLiteral("  Which districts are most affected?"));
    if (!pressContinue(page)) {
        return false;
    }
    retype(page.objectivesStep()->field(0)->editor(), QStringLiteral("Map the cases by district "));
    return pressContinue(page);
}

} // namespace velmora::test
