#pragma once

// The scholarships tab over the stand-in: the demo person signed in through the research testbed's
// service into a real user holder, the real ScholarshipBloc that subscribes them, and the page made
// in a window with a bell that moves only when the test says so. The tab tests and the page shots
// stand on it.

#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_store.h"
#include "features/scholarship/presentation/bloc/scholarship_bloc.h"

#include "fakes/manual_timer.h"
#include "research_testbed.h"

#include <QPointer>
#include <QTemporaryDir>

#include <memory>

namespace velmora {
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

    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    std::shared_ptr<ScholarshipBloc> bloc;
    // The bell's ticker once the page is open (the bell owns it).
    QPointer<ManualTimer> bellTicker;
};

} // namespace velmora::test
