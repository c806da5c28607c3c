#pragma once

#include "core/common/entity/country.h"
#include "core/common/entity/scholarship_study_field.h"
#include "core/common/entity/user.h"
#include "core/error/failure.h"
#include "features/scholarship/domain/scholarship_params.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace velmora {

// The scholarship operations as results; every one goes to the server, nothing is cached.
class ScholarshipRepository {
public:
    virtual ~ScholarshipRepository() = default;

    // The signed-in person with the session the subscription answered, which is now the stored one.
    virtual QCoro::Task<Result<User>> subscribe(ScholarshipSubscriptionForm form) = 0;
    virtual QCoro::Task<Result<std::vector<Country>>> getCountries() = 0;
    virtual QCoro::Task<Result<std::vector<ScholarshipStudyField>>> getStudyFields() = 0;
};

} // namespace velmora
