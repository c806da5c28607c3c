/*
 * Builds the complete set of feature tables for a language and makes it reachable from the widget
 * tree. lookupAppLocalizations normalises the locale and creates the tables; provide stores a
 * shared pointer to them as a dynamic property on a root widget; of climbs from a widget to the
 * nearest ancestor that carries the property. Replacing the property releases the old pointer, so
 * a reference taken earlier stays valid only while something else still owns that table.
 */
#include "l10n/app_localizations.h"

#include "core/l10n/core_texts.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/home/l10n/home_texts.h"
#include "features/library/l10n/library_texts.h"
#include "features/notification/l10n/notification_texts.h"
#include "features/project/l10n/project_texts.h"
#include "features/scholarship/l10n/scholarship_texts.h"
#include "features/settings/l10n/settings_texts.h"
#include "l10n/language_code.h"

#include <QVariant>
#include <QWidget>

#include <stdexcept>

namespace velmora {

namespace {

// The dynamic property of the root widget that holds its table.
constexpr const char* kTableProperty = "velmora.appLocalizations";

using SharedTable = std::shared_ptr<const AppLocalizations>;

// Every feature's table in English.
AppLocalizations::Tables englishTables()
{
    return {.core = englishCoreTexts(),
            .auth = englishAuthTexts(),
            .chat = englishChatTexts(),
            .home = englishHomeTexts(),
            .library = englishLibraryTexts(),
            .notification = englishNotificationTexts(),
            .project = englishProjectTexts(),
            .scholarship = englishScholarshipTexts(),
            .settings = englishSettingsTexts()};
}

// Every feature's table in French.
AppLocalizations::Tables frenchTables()
{
    return {.core = frenchCoreTexts(),
            .auth = frenchAuthTexts(),
            .chat = frenchChatTexts(),
            .home = frenchHomeTexts(),
            .library = frenchLibraryTexts(),
            .notification = frenchNotificationTexts(),
            .project = frenchProjectTexts(),
            .scholarship = frenchScholarshipTexts(),
            .settings = frenchSettingsTexts()};
}

} // namespace

// The accessors dereference these pointers without a check, so each one in tables must be set.
AppLocalizations::AppLocalizations(QString localeName, Tables tables)
    : localeName_(std::move(localeName)), tables_(std::move(tables))
{
}

// Defaulted here, not in the header, because deleting the unique_ptr members needs the complete
// text classes, which the header only forward-declares.
AppLocalizations::~AppLocalizations() = default;

const AppLocalizations& AppLocalizations::of(const QWidget* widget)
{
    // The search starts at the widget itself, so the closest table wins over one further up. A
    // null widget skips the loop and ends in the throw below.
    for (const QWidget* current = widget; current != nullptr; current = current->parentWidget()) {
        const QVariant held = current->property(kTableProperty);
        if (held.isValid()) {
            // The property keeps its own copy of the pointer, so the table outlives this call.
            return *held.value<SharedTable>();
        }
    }
    throw std::logic_error("AppLocalizations::of: the widget is not inside a window that was given "
                           "its text tables (AppLocalizations::provide)");
}

void AppLocalizations::provide(QWidget* root, std::shared_ptr<const AppLocalizations> table)
{
    // The table must not be null: of checks that the property is set, not where its pointer leads.
    root->setProperty(kTableProperty, QVariant::fromValue(SharedTable(std::move(table))));
}

// Compares the canonical code, so "en_US" takes the "en" branch and the table is named "en". A new
// language needs a branch here and an entry in AppLocalizationsDelegate::supportedLocales.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(QStringView locale)
{
    const QString language = canonicalLanguageCode(locale);
    if (language == u"en") {
        return std::make_unique<AppLocalizations>(language, englishTables());
    }
    if (language == u"fr") {
        return std::make_unique<AppLocalizations>(language, frenchTables());
    }
    throw std::invalid_argument(
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". Please report "
                       "this problem together with the generation settings of the text tables.")
            .arg(locale)
            .toStdString());
}

} // namespace velmora
