#pragma once

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/cubits/app_chat_cubit.h"
#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_service_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/providers/language_provider.h"
#include "core/common/providers/notification_provider.h"
#include "core/common/providers/theme_provider.h"
#include "dependency_injection/service_locator.h"

#include <memory>
#include <tuple>

namespace velmora {

// What the root view provides to every screen, each made on its first read and then kept for the
// root's life. State holders come from the locator, so screens and services share one instance; a
// holder registered as a factory gives the view tree an instance of its own. The three preference
// providers are made here and go with the root.
class RootProviders {
public:
    explicit RootProviders(ServiceLocator& locator) : locator_(locator) {}

    template <class T>
    T& read()
    {
        auto& held = std::get<std::shared_ptr<T>>(providers_);
        if (!held) {
            held = create<T>();
        }
        return *held;
    }

private:
    template <class T>
    std::shared_ptr<T> create()
    {
        return locator_.get<T>();
    }

    ServiceLocator& locator_;
    // In the order of the root's provider list.
    std::tuple<std::shared_ptr<AppAskAiCubit>, std::shared_ptr<AppChatCubit>, std::shared_ptr<AppConfigurationCubit>,
               std::shared_ptr<AppInternetConnectionCubit>, std::shared_ptr<AppServiceCubit>,
               std::shared_ptr<AppSocketCubit>, std::shared_ptr<AppUserCubit>, std::shared_ptr<NotificationProvider>, std::shared_ptr<ThemeProvider>,
               std::shared_ptr<LanguageProvider>>
        providers_;
};

template <>
std::shared_ptr<NotificationProvider> RootProviders::create<NotificationProvider>();
template <>
std::shared_ptr<ThemeProvider> RootProviders::create<ThemeProvider>();
template <>
std::shared_ptr<LanguageProvider> RootProviders::create<LanguageProvider>();

} // namespace velmora
