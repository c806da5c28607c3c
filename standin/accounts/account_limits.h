#pragma once

// How long account secrets live and how often they may be tried, in seconds and counts.

namespace velmora::standin::account_limits {

inline constexpr double kCodeLifetime = 10 * 60;
inline constexpr int kCodeAttempts = 5;         // wrong tries before a code is void
inline constexpr int kCodeSendsPerWindow = 5;   // codes sent to one address per window
inline constexpr double kCodeSendWindow = 60 * 60;
inline constexpr double kResetLifetime = 15 * 60;
inline constexpr double kRefreshLifetime = 30 * 24 * 60 * 60;
inline constexpr int kSigninFailures = 5;       // failed sign-ins of one login per window before a pause
inline constexpr double kSigninWindow = 15 * 60;
inline constexpr double kOauthCodeLifetime = 5 * 60;
inline constexpr double kOauthAccessLifetime = 60 * 60;
inline constexpr int kMinPasswordLength = 8;

} // namespace velmora::standin::account_limits
