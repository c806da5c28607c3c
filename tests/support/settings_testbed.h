#pragma once

// The settings feature wired as start-up wires it, over the stand-in: the real remote source,
// repository, use cases and SettingsBloc, and the user holder over a box store of the test's own.

#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_store.h"
#include "features/settings/data/repositories/setting_repository_impl.h"
#include "features/settings/data/source/remote/settings_remote_data_source_impl.h"
#include "features/settings/presentation/bloc/settings_bloc.h"

#include "log_capture.h"
#include "research_testbed.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace velmora::test {

class SettingsTestbed : public ResearchTestbed {
public:
    SettingsTestbed();

    // Signs the verified demo person in through the stand-in, as the sign-in page would, and puts
    // the user into the user holder.
    User signIn();
    User signInAs(const std::string& email, const std::string& password);

    // The requests the stand-in answered on the route ("auth/profile"), as its log tells them.
    int requestsTo(const QString& route) const;
    // The stored bearer token; empty when none.
    QString storedToken() const;
    // The signed-in user the holder holds; none when it holds another state.
    std::optional<User> heldUser() const;

    LogCapture log;
    QTemporaryDir boxesDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    std::shared_ptr<SettingsRemoteDataSourceImpl> remote;
    std::shared_ptr<SettingRepositoryImpl> repository;
    std::shared_ptr<SettingsBloc> bloc;
};

// The data of a JSON-RPC success answer, as the server wraps it.
standin::Json envelope(const standin::Json& data, int responseCode = 200);

} // namespace velmora::test
