#pragma once

#include "core/state/bloc.h"
#include "features/scholarship/domain/usecases/scholarship_use_cases.h"
#include "features/scholarship/presentation/bloc/scholarship_event.h"
#include "features/scholarship/presentation/bloc/scholarship_state.h"

#include <functional>
#include <memory>

namespace velmora {

class AppUserCubit;

// The scholarship feature's one state holder, for the whole run. Every event starts at once (nothing
// is dropped or queued), so the states of two operations, or of two subscriptions, interleave as
// their answers arrive; each state carries the number of the request it answers. A subscription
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
    // Emits `loading`, awaits the operation `start` begins, then emits the state `fold` makes of its
    // result (an error thrown instead is a failure too), unless the holder went or the person signed
    // out meanwhile.
    template <class Value>
    QCoro::Task<> perform(EventEmitter emitter, StatePtr loading, std::function<QCoro::Task<Result<Value>>()> start,
                          std::function<StatePtr(Result<Value>)> fold);

    Dependencies dependencies_;
    // Counts the sign-outs: a run begun before one does not emit after it.
    quint64 session_ = 0;
};

} // namespace velmora
