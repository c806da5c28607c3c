#pragma once

// The project creation wizard over the stand-in: the demo person signed in through the research
// testbed's service into a real user holder, the real ProjectBloc over the feature's repository and a
// box store, the one ask-AI holder, and a clock standing at a moment the test chooses. The wizard tests
// and the page shots stand on it.

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_store.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/pages/project_create_page.h"

#include "fakes/manual_clock.h"
#include "research_testbed.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

namespace velmora {
class VElevatedButton;
}

namespace velmora::test {

class ProjectCreateBed : public ResearchTestbed {
public:
    // The clock stands at `now` (local time).
    explicit ProjectCreateBed(const QDateTime& now = QDateTime(QDate(2026, 1, 5), QTime(14, 30)));

    // Signs the verified demo person in and puts them into the user holder; their partner's id.
    qint64 signIn();

    // The wizard at the end of the widget's layout, shown, with a short progress run.
    ProjectCreatePage* open(QWidget& parent);

    // The params of every "project/project-create" the stand-in received, in order, answered or failed.
    std::shared_ptr<std::vector<standin::Json>> recordCreations();

    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    std::shared_ptr<AppAskAiCubit> askAi;
    std::shared_ptr<ProjectBloc> bloc;
};

// Waits until the pager rests on the page; false when it never did.
[[nodiscard]] bool settledOn(ProjectCreatePage& page, int index);
// The frame's Continue of the page shown; null on the progress page.
VElevatedButton* continueButton(ProjectCreatePage& page);
VElevatedButton* backButton(ProjectCreatePage& page);
// Clicks Continue and waits until the next page rests in view; false when it did not move on.
[[nodiscard]] bool pressContinue(ProjectCreatePage& page);

// Clears the field and types the text with real keys.
void retype(QWidget* editor, const QString& text);

// Answers the type, general-information, questions and objectives pages validly by clicks and keys
// and rests on the timeline page; false when a page did not move on.
[[nodiscard]] bool answerUpToTimeline(ProjectCreatePage& page);

} // namespace velmora::test
