#pragma once

#include "core/common/entity/country.h"
#include "core/common/entity/scholarship_study_field.h"
#include "core/error/failure.h"
#include "core/state/state_holder.h"
#include "core/state/state_with.h"

#include <vector>

namespace velmora {

// The states of ScholarshipBloc: one family per operation, each carrying the number of the request it
// answers. Every emission is a new object and reaches the listeners.
class ScholarshipState : public StateBase {};

// Before the first event, and again after sign-out.
class ScholarshipInitial final : public ScholarshipState {};

// A failed subscription: the screen shows failureText(failure).
class ScholarshipFailureState : public ScholarshipState {
public:
    explicit ScholarshipFailureState(Failure failure) : failure(std::move(failure)) {}
    const Failure failure;
};

struct ScholarshipStudyFieldsAnswer {
    std::vector<ScholarshipStudyField> studyFields;
};
struct ScholarshipCountriesAnswer {
    std::vector<Country> countries;
};

// --- the study fields (no screen shows them; a failure says nothing more)
class ScholarshipStudyFieldsLoading final : public ScholarshipState {};
class ScholarshipStudyFieldsSuccess final : public StateWith<ScholarshipState, ScholarshipStudyFieldsAnswer> {
    using StateWith::StateWith;
};
class ScholarshipStudyFieldsFailure final : public ScholarshipState {};

// --- the countries a scholarship may be in, in the server's order
class ScholarshipCountriesLoading final : public ScholarshipState {};
class ScholarshipCountriesSuccess final : public StateWith<ScholarshipState, ScholarshipCountriesAnswer> {
    using StateWith::StateWith;
};
class ScholarshipCountriesFailure final : public ScholarshipState {};

// --- the subscription
class ScholarshipSubscribeLoading final : public ScholarshipState {};
// AppUserCubit already holds the subscribed person.
class ScholarshipSubscribeSuccess final : public ScholarshipState {};
class ScholarshipSubscribeFailure final : public ScholarshipFailureState {
    using ScholarshipFailureState::ScholarshipFailureState;
};

} // namespace velmora
