#pragma once

// The account feature wired as start-up wires it, over the stand-in: the real remote source,
// repository, use cases and AuthBloc, the bus holder and the user holder, a box store of the test's
// own, and a clock the test moves.

#include "core/data/box_store.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/data/token_refresh_scheduler.h"
#include "features/auth/presentation/bloc/auth_bloc.h"

#include "bus_testbed.h"
#include "fakes/manual_clock.h"
#include "fakes/recording_desktop_notifications.h"
#include "log_capture.h"

#include <QStringList>

#include <memory>

namespace velmora::test {

class AuthTestbed : public BusTestbed {
public:
    static constexpr TokenRefreshScheduler::Timings kFastRetries{.lead = std::chrono::minutes(10),
                                                                 .retryPause = std::chrono::milliseconds(20),
                                                                 .retryCount = 3};

    AuthTestbed();

    // The requests the stand-in answered on the route ("auth/signin"), in order, as its log tells them.
    int requestsTo(const QString& route) const;
    // The stored session and bearer token; nothing when absent.
    std::optional<Json> storedSession() const;
    std::optional<QString> storedToken() const;
    // Stores a session as a previous run left it (the token is not read on restore).
    void storeSession(const Json& payload);
    // Signs the person in through the stand-in, as the sign-in page would, and returns the payload.
    Json signInAs(const std::string& email, const std::string& password);

    // The clock of the cache and the refresh schedule.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<Box> authBox;
    std::shared_ptr<TokenRefreshScheduler> refresh;
    std::shared_ptr<AuthRemoteDataSourceImpl> remote;
    std::shared_ptr<AuthLocalDataSourceImpl> local;
    std::shared_ptr<AuthRepositoryImpl> repository;
    std::shared_ptr<AppSocketCubit> bus;
    std::shared_ptr<AuthBloc> bloc;
    LogCapture log;
};

} // namespace velmora::test
