#pragma once

#include "features/scholarship/domain/scholarship_params.h"

#include <QtGlobal>

namespace velmora {

// A number no other scholarship request of this run has had: each event takes one when it is made,
// and the states of its operation carry it back, so a screen knows the answers to its own requests.
qint64 nextScholarshipRequestNumber();

// What the subscription wizard asks of ScholarshipBloc.
class ScholarshipEvent {
public:
    virtual ~ScholarshipEvent() = default;

    const qint64 request = nextScholarshipRequestNumber();
};

class ScholarshipGetStudyFields final : public ScholarshipEvent {};

class ScholarshipGetCountries final : public ScholarshipEvent {};

class ScholarshipSubscribe final : public ScholarshipEvent {
public:
    explicit ScholarshipSubscribe(ScholarshipSubscriptionForm form) : form(std::move(form)) {}
    const ScholarshipSubscriptionForm form;
};

} // namespace velmora
