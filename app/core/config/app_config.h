#pragma once

#include <QHash>
#include <QString>

#include <stdexcept>

namespace velmora {

// Keys of the configuration asset that the application code reads.
namespace config_keys {
inline constexpr auto kResearchErp = "RESEARCH_ERP";
inline constexpr auto kDatabase = "MS_DB";
inline constexpr auto kGoogleDesktopClientId = "GOOGLE_DESKTOP_OAUTH_CLIENT_ID";
// The public key that verifies session tokens: PEM text, or the path of a PEM file (relative paths
// start at the folder of the configuration asset). It belongs to the deployment, never to the code.
inline constexpr auto kTokenVerificationKey = "TOKEN_VERIFICATION_KEY";
// The legal texts opened in the browser, and the support channel the settings' help entry opens.
inline constexpr auto kTermsOfService = "VELMORA_TERMS_OF_SERVICE";
inline constexpr auto kPrivacyPolicy = "VELMORA_PRIVACY_POLICY";
inline constexpr auto kSupportChannelUuid = "VELMORA_SUPPORT_CHANNEL_UUID";
} // namespace config_keys

// Thrown when a setting is read before start-up has loaded the configuration asset.
class ConfigNotLoaded : public std::runtime_error {
public:
    ConfigNotLoaded() : std::runtime_error("The configuration has not been loaded.") {}
};

// The deployment settings of the configuration asset, key -> value. Start-up fills it from the file;
// readers ask for a value each time they need it, so a reload reaches every reader.
class AppConfig {
public:
    // Replaces the settings and marks the configuration loaded. `directory` is the asset's folder.
    void load(QHash<QString, QString> values, QString directory);

    bool isLoaded() const { return loaded_; }

    // The value under key, empty text when the key is absent. Throws ConfigNotLoaded before load().
    QString value(const QString& key) const;

    // A file setting as an absolute path: relative paths start at the asset's folder.
    QString resolvePath(const QString& path) const;

private:
    void requireLoaded() const;

    bool loaded_ = false;
    QHash<QString, QString> values_;
    QString directory_;
};

} // namespace velmora
