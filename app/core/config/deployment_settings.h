#pragma once

#include <QString>

namespace velmora {

// Settings of the deployment that screens read from the configuration asset.
namespace deployment_keys {
// The channels opened from the drawer ("Announcements") and from "contact support".
inline constexpr auto kAnnouncementsChannelUuid = "VELMORA_ANNOUNCEMENTS_CHANNEL_UUID";
inline constexpr auto kSupportChannelUuid = "VELMORA_SUPPORT_CHANNEL_UUID";
} // namespace deployment_keys

// The trimmed value of a setting in the run's configuration (the service locator's); empty when the
// setting is absent or no configuration is loaded.
QString deploymentSetting(const char* key);

} // namespace velmora
