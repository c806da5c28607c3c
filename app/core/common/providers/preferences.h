#pragma once

#include "core/error/failure.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcPreferences)

// The keys of the preferences store and what each holds.
namespace preference_keys {
inline const QString appLocale = QStringLiteral("app_locale"); // "en" or "fr"
inline const QString themeMode = QStringLiteral("theme_mode"); // "ThemeMode.system", ".light" or ".dark"
inline const QString notificationEnabled = QStringLiteral("notification_enabled"); // a flag
inline const QString emojiRecents = QStringLiteral("emoji_recents"); // the emoji used last, latest first, space-separated
// What belongs to the signed-in person: sign-out removes it with their boxes.
inline const QStringList personal{emojiRecents};
} // namespace preference_keys

// The user's local preferences: one small key-value file for the whole application, in the same
// (INI) format on every platform so a flag reads back as a flag everywhere. The file holds a few
// short keys, so reads and writes happen at once. Nothing here throws: a value of the wrong kind,
// an unreadable file or a failed write comes back as a Failure for the caller's log line.
class Preferences {
public:
    // Opens the store; the one place that does. By default the file is "Velmora/preferences.ini"
    // in the user's configuration folder.
    static std::unique_ptr<Preferences> open();

    // Points every later open() at another file (tests use a temporary one); empty restores the default.
    static void useFile(const QString& path);

    // None when the key is absent; a failure when it holds something else than a text.
    Result<std::optional<QString>> text(const QString& key) const;
    // None when the key is absent; a failure when it holds something else than a flag.
    Result<std::optional<bool>> flag(const QString& key) const;

    // Writes through to the file; a failure when the file cannot be written.
    Result<void> setText(const QString& key, const QString& value);
    Result<void> setFlag(const QString& key, bool value);
    // Removes the key; a failure when the file cannot be written.
    Result<void> remove(const QString& key);

private:
    explicit Preferences(const QString& path);

    Result<QVariant> read(const QString& key) const;
    Result<void> write(const QString& key, const QVariant& value);
    QString statusText() const;

    mutable QSettings settings_;
};

} // namespace velmora
