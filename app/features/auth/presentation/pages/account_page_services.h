#pragma once

#include <memory>

namespace velmora {

class AppConfig;
class AppInternetConnectionCubit;

// What an account page hands its shared views besides its holder; its route builder reads them from
// its locator. None of either: the scaffold shows no connectivity notices, the consent links open
// nothing.
struct AccountPageServices {
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    // The terms and the privacy policy's addresses.
    std::shared_ptr<const AppConfig> config;
};

} // namespace velmora
