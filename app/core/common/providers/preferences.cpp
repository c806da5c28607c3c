/*
 * Keeps typed text and flag values in one INI file through QSettings. Each open() makes a separate
 * store on the file chosen at that moment, by useFile or by default. Reads and writes pass through
 * the private read and write, which turn the QSettings status into a Failure; text and flag then
 * check the kind of the value.
 */
#include "core/common/providers/preferences.h"

#include <QMutex>
#include <QMutexLocker>

namespace velmora {

Q_LOGGING_CATEGORY(lcPreferences, "velmora.preferences")

namespace {

// Guards the chosen path only, not the settings file; open() releases it before the store is
// constructed.
QMutex fileMutex;

QString& chosenFile()
{
    static QString path;
    return path;
}

QString defaultFile()
{
    // This temporary object serves only to work out the platform's path.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                     QStringLiteral("preferences"))
        .fileName();
}

} // namespace

std::unique_ptr<Preferences> Preferences::open()
{
    QString path;
    {
        QMutexLocker lock(&fileMutex);
        path = chosenFile();
    }
    return std::unique_ptr<Preferences>(new Preferences(path.isEmpty() ? defaultFile() : path));
}

void Preferences::useFile(const QString& path)
{
    QMutexLocker lock(&fileMutex);
    chosenFile() = path;
}

Preferences::Preferences(const QString& path) : settings_(path, QSettings::IniFormat) {}

Result<std::optional<QString>> Preferences::text(const QString& key) const
{
    auto value = read(key);
    if (!value) {
        return std::unexpected(value.error());
    }
    if (!value->isValid()) {
        return std::optional<QString>{};
    }
    if (value->typeId() != QMetaType::QString) {
        return fail(FailureKind::Storage, QStringLiteral("\"%1\" does not hold a text").arg(key));
    }
    return std::optional<QString>(value->toString());
}

Result<std::optional<bool>> Preferences::flag(const QString& key) const
{
    auto value = read(key);
    if (!value) {
        return std::unexpected(value.error());
    }
    // An invalid variant is how QSettings reports an absent key, which is not an error here.
    if (!value->isValid()) {
        return std::optional<bool>{};
    }
    // A flag written by this store reads back as the text "true" or "false" from the file.
    if (value->typeId() == QMetaType::Bool) {
        return std::optional<bool>(value->toBool());
    }
    if (value->typeId() == QMetaType::QString) {
        const QString text = value->toString();
        // The match is exact: "True" or "1" is reported as a failure, not read as a flag.
        if (text == QLatin1String("true") || text == QLatin1String("false")) {
            return std::optional<bool>(text == QLatin1String("true"));
        }
    }
    return fail(FailureKind::Storage, QStringLiteral("\"%1\" does not hold a flag").arg(key));
}

Result<void> Preferences::setText(const QString& key, const QString& value)
{
    return write(key, value);
}

Result<void> Preferences::setFlag(const QString& key, bool value)
{
    return write(key, value);
}

Result<void> Preferences::remove(const QString& key)
{
    settings_.remove(key);
    settings_.sync();
    if (settings_.status() != QSettings::NoError) {
        return fail(FailureKind::Storage, statusText());
    }
    return {};
}

Result<QVariant> Preferences::read(const QString& key) const
{
    // Only a format error blocks reading; after a failed write, values can still be read.
    if (settings_.status() == QSettings::FormatError) {
        return fail(FailureKind::Storage, statusText());
    }
    return settings_.value(key);
}

Result<void> Preferences::write(const QString& key, const QVariant& value)
{
    settings_.setValue(key, value);
    // setValue returns nothing and may delay the write. Syncing now lets the status below tell
    // whether this value reached the file.
    settings_.sync();
    if (settings_.status() != QSettings::NoError) {
        return fail(FailureKind::Storage, statusText());
    }
    return {};
}

QString Preferences::statusText() const
{
    return settings_.status() == QSettings::FormatError
        ? QStringLiteral("the preferences file %1 is not a settings file").arg(settings_.fileName())
        : QStringLiteral("the preferences file %1 cannot be written").arg(settings_.fileName());
}

} // namespace velmora
