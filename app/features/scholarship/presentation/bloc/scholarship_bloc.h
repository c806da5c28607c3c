#pragma once

#include "core/state/bloc.h"
#include "features/scholarship/domain/usecases/scholarship_use_cases.h"
#include "features/scholarship/presentation/bloc/scholarship_event.h"
#include "features/scholarship/presentation/bloc/scholarship_state.h"

#include <memory>

namespace velmora {

class AppUserCubit;

// The scholarship feature's one state holder, for the whole run. Every event starts at once (nothing
// is dropped or queued), so the states of two operations, or of two subscriptions, interleave as
// their answers arrive; each state carries the operation id of the request it answers. A subscription
// pushes the subscribed person into AppUserCubit before its success state; a failure leaves the
// person as they were. Whatever goes wrong, the operation ends in its failure state. At sign-out it
// goes back to ScholarshipInitial, and answers to what the previous person asked are dropped.
class ScholarshipBloc final : public Bloc<ScholarshipState, ScholarshipEvent> {
public:
    struct Dependencies {
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<GetScholarshipCountries> getCountries;
        std::shared_ptr<GetScholarshipStudyFields> getStudyFields;
        std::shared_ptr<UserSubscribe> subscribe;
    };

    explicit ScholarshipBloc(Dependencies dependencies, QObject* parent = nullptr);

private:
    Dependencies dependencies_;
};

} // namespace velmora
