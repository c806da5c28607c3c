#pragma once

// The scholarships tab and the subscription wizard over the stand-in: the demo person signed in
// through the research testbed's service into a real user holder, the real ScholarshipBloc that
// subscribes them, and the pages made in a window, with a bell and a country wait that move only
// when the test says so. The tab and wizard tests and the page shots stand on it.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_store.h"
#include "features/scholarship/presentation/bloc/scholarship_bloc.h"

#include "fakes/manual_timer.h"
#include "research_testbed.h"

#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace velmora {
class ScholarshipSubscribePage;
class ScholarshipsPage;
}

namespace velmora::test {

class ScholarshipsTabBed : public ResearchTestbed {
public:
    ScholarshipsTabBed();

    // Signs the verified demo person in, as the sign-in page would, and puts them into the user
    // holder; returns the session payload.
    standin::Json signIn();
    // Subscribes the signed-in person through the holder, as the wizard's last step does; true once
    // the holder told the success.
    [[nodiscard]] bool subscribe();

    // The page at the end of the widget's layout; its bell ticks with `bellTicker`.
    ScholarshipsPage* open(QWidget& parent);
    // The subscription wizard at the end of the widget's layout, shown, once the study fields and the
    // countries it asked for were answered (at once without `waitForReads`); null when they never
    // were. Its progress run is short and its country wait is `countryWait`.
    ScholarshipSubscribePage* openWizard(QWidget& parent, bool waitForReads = true);

    // From now on the stand-in's subscription route also records the body of each request it
    // serves, then answers as it always does.
    std::shared_ptr<std::vector<QByteArray>> recordSubscriptions();

    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    std::shared_ptr<ScholarshipBloc> bloc;
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    // The bell's ticker once the page is open (the bell owns it).
    QPointer<ManualTimer> bellTicker;
    // The wizard's country wait once it is open (the country step owns it).
    QPointer<ManualTimer> countryWait;
};

} // namespace velmora::test
