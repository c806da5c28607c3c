// The profile wizard's steps: the name step, the researcher paths with one chosen, the academic step
// of a student (country, field of study, level) and of a professional, and the country sheet.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/l10n/core_texts.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/widgets/profile/academic_background.h"
#include "features/auth/presentation/widgets/profile/choice_sheet.h"
#include "features/auth/presentation/widgets/profile/name_profile.h"
#include "features/auth/presentation/widgets/profile/path_selection.h"
#include "l10n/app_localizations.h"

#include "core/common/widgets/v_country_flag.h"

namespace velmora::gallery {
namespace {

// Shows the steps of the profile wizard side by side, each fed with fixed values and callbacks
// that do nothing, so a click changes no state outside the widget. The five countries built here
// serve the student step, the professional step and the country sheet; their ids and codes are the
// same in both languages and the names alone are translated. The codes used as chosen values
// further down (CM, KE) refer to this list, so an entry removed here leaves a step with a choice
// its list lacks.
std::vector<Country> countries(bool french)
{
    return {{.id = 1, .name = french ? QStringLiteral("Cameroun") : QStringLiteral("Cameroon"), .code = QStringLiteral("CM")},
            {.id = 2, .name = QStringLiteral("France"), .code = QStringLiteral("FR")},
            {.id = 3, .name = french ? QStringLiteral("Allemagne") : QStringLiteral("Germany"), .code = QStringLiteral("DE")},
            {.id = 4, .name = QStringLiteral("Kenya"), .code = QStringLiteral("KE")},
            {.id = 5, .name = french ? QStringLiteral("Sénégal") : QStringLiteral("Senegal"), .code = QStringLiteral("SN")}};
}

// Hands back the widget it was given, so that a step can be made, fixed in width and placed in a
// section within one expression.
QWidget* sized(QWidget* view, int width)
{
    view->setFixedWidth(width);
    return view;
}

const bool registered = add(QStringLiteral("profile_wizard"), [](const Context& c) -> QWidget* {
    // An exact match: a name such as "fr_FR" would give the English samples.
    const bool french = c.texts.localeName() == QStringLiteral("fr");
    // One callback serves all the steps, since each reports a change as a field and its value.
    const auto ignore = [](ProfileField, const ProfileValue&) {};
    auto* sheet = new Sheet(c.parent);

    sheet->section(QStringLiteral("NameProfile"),
                   sized(new NameProfile(QStringLiteral("Nadia Kamga"), QString(), ignore), 480));
    sheet->section(QStringLiteral("PathSelection · student chosen"),
                   sized(new PathSelection(QStringLiteral("student"), ignore), 480));

    auto* student = new AcademicBackground(ignore);
    // The values point into the lists set just below: programId 3 is the one programme, and CM the
    // first country.
    student->setValues({.programId = 3, .academicLevel = QStringLiteral("masters"), .countryCode = QStringLiteral("CM"),
                        .isProfessional = false});
    student->setPrograms({{.id = 3, .name = french ? QStringLiteral("Doctorat") : QStringLiteral("Doctorate (PhD)"),
                           .slug = QStringLiteral("phd")}});
    student->setCountries(countries(french));
    // This step gets neither programmes nor countries, just a country code and the loading flag,
    // which is how it stands before its lists arrive.
    auto* loading = new AcademicBackground(ignore);
    loading->setValues({.countryCode = QStringLiteral("SN"), .isProfessional = false, .isLoading = true});
    auto* professional = new AcademicBackground(ignore);
    // A professional is given no programme and no level; the country is the one value filled in.
    professional->setValues({.countryCode = QStringLiteral("KE"), .isProfessional = true});
    professional->setCountries(countries(french));
    sheet->section(QStringLiteral("AcademicBackground · student, programs loading"),
                   row({sized(student, 380), sized(loading, 380)}));
    sheet->section(QStringLiteral("AcademicBackground · professional"), sized(professional, 380));

    auto* countrySheet = new ChoiceSheet(
        {.title = c.texts.auth().academicCountrySheetTitle(),
         .searchHint = c.texts.auth().academicSearchCountries(),
         .clearSearchLabel = c.texts.auth().academicClearSearch(),
         .closeLabel = c.texts.core().presenterClose(),
         .items =
             [french](const QString&) {
                 // The argument is ignored and the list is built afresh at each call, so it is the
                 // same five countries whatever is asked for.
                 std::vector<ChoiceItem> items;
                 for (const Country& country : countries(french)) {
                     // The code is copied because the leading lambda may run after this loop, when
                     // the vector that country refers to is gone.
                     const QString code = country.code;
                     items.push_back({.key = code, .title = country.name, .marked = code == QStringLiteral("CM"),
                                      .leading = [code] { return new VCountryFlag(code); }});
                 }
                 return items;
             },
         .empty = [](const QString&) { return ChoiceEmpty{}; },
         .onChosen = [](const QString&) {}},
        false);
    countrySheet->setFixedSize(420, 400);
    // The item list is empty for any argument, which leaves the sheet with what the empty callback
    // describes. The final true, against false above, makes this one the sheet and the other the
    // dialog.
    auto* emptySheet = new ChoiceSheet(
        {.title = c.texts.auth().academicFieldHint(),
         .searchHint = c.texts.auth().academicSearchHint(),
         .clearSearchLabel = c.texts.auth().academicClearSearch(),
         .closeLabel = c.texts.core().presenterClose(),
         .items = [](const QString&) { return std::vector<ChoiceItem>{}; },
         .empty =
             [&texts = c.texts](const QString&) {
                 // Nobody types in the gallery, so a fixed word stands where the searched text
                 // would go. The texts are captured by reference and must outlive the sheet.
                 return ChoiceEmpty{.icon = QStringLiteral("search_off"),
                                    .title = texts.auth().academicNoResults(),
                                    .subtitle = texts.auth().academicTryAdjusting(QStringLiteral("chemistry"))};
             },
         .onChosen = [](const QString&) {}},
        true);
    emptySheet->setFixedSize(360, 400);
    sheet->section(QStringLiteral("ChoiceSheet · countries (dialog), nothing found (sheet)"),
                   row({countrySheet, emptySheet}));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
