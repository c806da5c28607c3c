#pragma once

#include "core/utils/clock.h"
#include "features/scholarship/data/source/remote/scholarship_remote_data_source.h"

#include <memory>

namespace velmora {

class ResearchService;

// Over the database and auth clients of ResearchService; it keeps no state.
class ScholarshipRemoteDataSourceImpl final : public ScholarshipRemoteDataSource {
public:
    explicit ScholarshipRemoteDataSourceImpl(std::shared_ptr<ResearchService> research,
                                             std::shared_ptr<const Clock> clock = systemClock());

    // Posts "website-slides/scholarship-subscribe" with the form's six answers. The reply must be a
    // token whose signature verifies, that names the person of the stored session and has not
    // expired; it then replaces the stored session (awaited, the refresh schedule told) before the
    // user is returned. Anything else fails and leaves the stored session as it was.
    QCoro::Task<User> subscribe(ScholarshipSubscriptionForm form) override;
    // Posts "website-slides/scholarship-countries"; one element of another shape fails the read.
    QCoro::Task<std::vector<Country>> getCountries() override;
    // Every "academic.study_field" by "id desc"; one record of another shape fails the read.
    QCoro::Task<std::vector<ScholarshipStudyField>> getStudyFields() override;

private:
    std::shared_ptr<ResearchService> research_;
    std::shared_ptr<const Clock> clock_;
};

} // namespace velmora
