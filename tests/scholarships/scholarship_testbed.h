#pragma once

// The scholarship feature wired as start-up wires it, over the stand-in and the real Secret Service of
// the test session: the real remote source, repository, use cases and ScholarshipBloc, the user
// holder, and the refresh schedule on a clock the test holds still.

#include "core/common/cubits/app_user_cubit.h"
#include "core/config/app_config.h"
#include "core/data/box_store.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"
#include "features/auth/data/token_refresh_scheduler.h"
#include "features/scholarship/data/repositories/scholarship_repository_impl.h"
#include "features/scholarship/data/source/remote/scholarship_remote_data_source_impl.h"
#include "features/scholarship/presentation/bloc/scholarship_bloc.h"

#include "fakes/manual_clock.h"
#include "log_capture.h"
#include "standin_fixture.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace velmora::test {

class ScholarshipTestbed {
public:
    ScholarshipTestbed();
    ~ScholarshipTestbed();

    // Signs the verified demo person in through the stand-in, as the sign-in page would, and puts
    // them into the user holder; returns the session payload.
    Json signIn();

    // The session and token as the keyring holds them, read by a store of its own (not this run's
    // memory of them); nothing when absent.
    std::optional<Json> storedSession() const;
    std::optional<QString> storedToken() const;

    // The signed-in user the holder holds; none when it holds another state.
    std::optional<User> heldUser() const;

    // The requests the stand-in answered on the route, as its log tells them.
    int requestsTo(const QString& route) const;

    // From now on the stand-in answers the subscription route with this data in a success envelope
    // of the response code, and records each request's params.
    std::shared_ptr<std::vector<Json>> answerSubscriptionWith(const Json& data, int responseCode = 200);

    // A form the stand-in takes: a master's in Ghana or Kenya.
    ScholarshipSubscriptionForm validForm();
    // The stand-in's id of the country ("GH").
    qint64 countryId(const char* code);

    LogCapture log;
    QTemporaryDir preferencesDir;
    QTemporaryDir boxesDir;
    StandinFixture standin;
    // The keyring entries of this testbed alone.
    const QString keyringService;
    std::shared_ptr<SecureStorageService> storage;
    std::shared_ptr<AppConfig> config = std::make_shared<AppConfig>();
    std::shared_ptr<ResearchService> service;
    // The client's wall clock, held at the moment the testbed was made.
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<TokenRefreshScheduler> refresh;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    std::shared_ptr<ScholarshipRemoteDataSourceImpl> remote;
    std::shared_ptr<ScholarshipRepositoryImpl> repository;
    std::shared_ptr<ScholarshipBloc> bloc;
};

} // namespace velmora::test
