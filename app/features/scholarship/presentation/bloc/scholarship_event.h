#pragma once

#include "core/state/operation_id.h"
#include "features/scholarship/domain/scholarship_params.h"

namespace velmora {

// What the subscription wizard asks of ScholarshipBloc; the states of each request's operation carry
// its operation id back, so a screen knows the answers to its own requests.
class ScholarshipEvent : public EventBase {};

class ScholarshipGetStudyFields final : public ScholarshipEvent {};

class ScholarshipGetCountries final : public ScholarshipEvent {};

class ScholarshipSubscribe final : public ScholarshipEvent {
public:
    explicit ScholarshipSubscribe(ScholarshipSubscriptionForm form) : form(std::move(form)) {}
    const ScholarshipSubscriptionForm form;
};

} // namespace velmora
