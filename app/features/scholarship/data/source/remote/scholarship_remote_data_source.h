#pragma once

#include "core/common/entity/country.h"
#include "core/common/entity/scholarship_study_field.h"
#include "core/common/entity/user.h"
#include "features/scholarship/domain/scholarship_params.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace velmora {

// The scholarship feature's way to the server. Every operation throws ServerException, carrying the
// failure of the call that failed, after logging "❌ [Scholarship] Error in <operation>: <kind>: <message>";
// neither the form's answers nor a token are ever in that line.
class ScholarshipRemoteDataSource {
public:
    virtual ~ScholarshipRemoteDataSource() = default;

    // The server answers with a new session; it is stored only when it is of the signed-in person and
    // still valid. The user read from it.
    virtual QCoro::Task<User> subscribe(ScholarshipSubscriptionForm form) = 0;
    virtual QCoro::Task<std::vector<Country>> getCountries() = 0;
    virtual QCoro::Task<std::vector<ScholarshipStudyField>> getStudyFields() = 0;
};

} // namespace velmora
