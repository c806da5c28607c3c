#pragma once

#include "core/common/providers/preferences.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace velmora {

// The language of the interface. It starts with the language saved under "app_locale", else the
// operating system's language (which may be neither English nor French: the text tables then fall
// back to English). The stored value is read once, when the provider is made.
class LanguageProvider : public QObject {
    Q_OBJECT
public:
    explicit LanguageProvider(QObject* parent = nullptr);

    // The locale as saved or chosen ("en", "fr", or the system's language code).
    const QString& locale() const { return locale_; }

    // The canonical language code of the locale; "en" when there is none.
    QString currentLanguage() const;

    // Switches the interface for this run only (nothing is saved); no change, no notification.
    void changeLanguage(const QString& languageCode);

    // Switches the interface and saves the code under "app_locale"; the same language does nothing.
    // A failed save is only logged: the interface switches all the same.
    void changeLocale(const QString& languageCode);

    // Makes `provider` the one every widget inside `root` reaches with of() (the root view calls it).
    static void provide(QWidget* root, LanguageProvider* provider);
    // The provider of the window `widget` sits in; null outside any.
    static LanguageProvider* of(const QWidget* widget);

    // The full code the server expects: "en" gives "en_GB", "fr" gives "fr_FR", anything else none.
    static std::optional<QString> getFullLanguageCode(QStringView languageCode);

    // The full code of the language saved under "app_locale" (none when nothing usable is saved):
    // what the server requests send as the user's language.
    static std::optional<QString> savedFullLanguageCode();

signals:
    void changed();

private:
    void loadSavedLocale();
    bool isCurrent(const QString& languageCode) const;

    std::unique_ptr<Preferences> preferences_;
    QString locale_;
};

} // namespace velmora
