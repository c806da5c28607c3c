/*
 * Holds the interface language, announces switches through changed(), and lets a widget find the
 * provider by walking up its parents. The locale is set at construction; after that changeLanguage
 * alters it in memory only, while changeLocale also writes it to the preferences. Comparisons use
 * the canonical code, but locale_ keeps the code as it was given.
 */
#include "core/common/providers/language_provider.h"

#include "l10n/language_code.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

LanguageProvider::LanguageProvider(QObject* parent) : QObject(parent), preferences_(Preferences::open())
{
    loadSavedLocale();
}

QString LanguageProvider::currentLanguage() const
{
    return locale_.isEmpty() ? QStringLiteral("en") : canonicalLanguageCode(locale_);
}

void LanguageProvider::changeLanguage(const QString& languageCode)
{
    if (isCurrent(languageCode)) {
        return;
    }
    locale_ = languageCode;
    emit changed();
}

void LanguageProvider::changeLocale(const QString& languageCode)
{
    if (isCurrent(languageCode)) {
        return;
    }
    locale_ = languageCode;
    // Saved before the signal, so a listener that calls savedFullLanguageCode() already gets the
    // new language.
    if (const auto saved = preferences_->setText(preference_keys::appLocale, languageCode); !saved) {
        qCDebug(lcPreferences).noquote() << "Error saving locale: " + saved.error().message;
    }
    emit changed();
}

std::optional<QString> LanguageProvider::getFullLanguageCode(QStringView languageCode)
{
    if (languageCode == u"en") {
        return QStringLiteral("en_GB");
    }
    if (languageCode == u"fr") {
        return QStringLiteral("fr_FR");
    }
    return std::nullopt;
}

std::optional<QString> LanguageProvider::savedFullLanguageCode()
{
    // Being static, this reads the store afresh, so a switch made with changeLanguage does not
    // show here.
    const auto saved = Preferences::open()->text(preference_keys::appLocale);
    if (!saved || !saved->has_value()) {
        return std::nullopt;
    }
    return getFullLanguageCode(**saved);
}

void LanguageProvider::loadSavedLocale()
{
    const auto saved = preferences_->text(preference_keys::appLocale);
    // A failed read and an absent key both end in the system's language.
    locale_ = saved && saved->has_value() ? **saved : systemLanguageCode();
}

bool LanguageProvider::isCurrent(const QString& languageCode) const
{
    return canonicalLanguageCode(languageCode) == currentLanguage();
}

namespace {

constexpr auto kProviderProperty = "velmoraLanguageProvider";

} // namespace

void LanguageProvider::provide(QWidget* root, LanguageProvider* provider)
{
    // The QPointer turns null when the provider is destroyed, so the property never holds a
    // dangling pointer.
    root->setProperty(kProviderProperty, QVariant::fromValue(QPointer<QObject>(provider)));
}

LanguageProvider* LanguageProvider::of(const QWidget* widget)
{
    for (const QWidget* current = widget; current != nullptr; current = current->parentWidget()) {
        const QVariant held = current->property(kProviderProperty);
        if (held.isValid()) {
            return qobject_cast<LanguageProvider*>(held.value<QPointer<QObject>>().data());
        }
    }
    return nullptr;
}

} // namespace velmora
