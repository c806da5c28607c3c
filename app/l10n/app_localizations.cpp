#include "l10n/app_localizations.h"

#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "l10n/language_code.h"
#include "l10n/plural_rules.h"

#include <QVariant>
#include <QWidget>

#include <stdexcept>

namespace velmora {

namespace {

// The dynamic property of the root widget that holds its table.
constexpr const char* kTableProperty = "velmora.appLocalizations";

using SharedTable = std::shared_ptr<const AppLocalizations>;

} // namespace

const AppLocalizations& AppLocalizations::of(const QWidget* widget)
{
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
    root->setProperty(kTableProperty, QVariant::fromValue(SharedTable(std::move(table))));
}

QString AppLocalizations::plural(qint64 count, const QString& one, const QString& other) const
{
    return pluralCategory(localeName_, count) == PluralCategory::One ? one : other;
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(QStringView locale)
{
    const QString language = canonicalLanguageCode(locale);
    if (language == u"en") {
        return std::make_unique<AppLocalizationsEn>();
    }
    if (language == u"fr") {
        return std::make_unique<AppLocalizationsFr>();
    }
    throw std::invalid_argument(
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". Please report "
                       "this problem together with the generation settings of the text tables.")
            .arg(locale)
            .toStdString());
}

} // namespace velmora
