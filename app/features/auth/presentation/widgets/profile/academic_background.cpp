/*
 * Shows a country box and, unless the values say professional, a field of study and a level. The
 * owner pushes state in through setValues, setPrograms and setCountries, and each of them ends in
 * redraw, which writes the widgets again from the stored state. A click on a box opens a sheet,
 * and the choice goes out through onChanged_. A chosen country or level appears once the owner
 * sends it back with setValues, while the chosen program is kept here in selectedProgram_ and
 * shows at once.
 */
#include "features/auth/presentation/widgets/profile/academic_background.h"

#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_surface.h"
#include "core/l10n/core_texts.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/academic_levels.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/widgets/profile/academic_choices.h"
#include "features/auth/presentation/widgets/profile/choice_sheet.h"
#include "features/auth/presentation/widgets/profile/selector_box.h"
#include "features/auth/presentation/widgets/profile/step_heading.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kLeadingIcon = 22;
const ThemeColor kPrimary(&ColorScheme::primary);
const ThemeColor kMuted(&ColorScheme::onSurfaceVariant);
const QSizeF kFlagSize{24, 18};
constexpr qreal kFlagRadius = 3;

// A tinted box with an icon and a text: the professional notice and the empty program list's note.
VSurface* tintedNotice(const QString& iconName, VLabel* text, QWidget* parent)
{
    auto* notice = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.06),
                                 .border = ThemeColor(&ColorScheme::primary).withOpacity(0.2),
                                 .radius = tokens::radiusMedium},
                                parent);
    auto* row = new QHBoxLayout(notice);
    row->setContentsMargins(qRound(tokens::spaceLg), qRound(tokens::spaceMd), qRound(tokens::spaceLg),
                            qRound(tokens::spaceMd));
    row->setSpacing(qRound(tokens::spaceMd));
    // Aligned to the top, the icon stays beside the first line when the text wraps over several.
    row->addWidget(new VIcon(iconName, 22, ThemeColor(&ColorScheme::primary), notice), 0, Qt::AlignTop);
    // The caller makes the label without a parent; from here the notice owns it.
    text->setParent(notice);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return notice;
}

// The label starts empty, since redraw supplies the text in the language of the moment.
VLabel* sectionLabel(QWidget* parent)
{
    return new VLabel(QString(), textTheme().titleSmall.withWeight(600), ThemeColor(&ColorScheme::onSurface), parent);
}

// Made without a parent, so whoever receives the icon has to take ownership of it.
QWidget* iconView(const QString& name, bool primary)
{
    return new VIcon(name, kLeadingIcon, ThemeColor(primary ? &ColorScheme::primary : &ColorScheme::onSurfaceVariant));
}

// A choice's icon: a check in a circle once something is chosen, `idle` before.
QWidget* choiceIcon(const QString& idle, bool chosen)
{
    return chosen ? iconView(QStringLiteral("check_circle"), true) : iconView(idle, false);
}

} // namespace

// `onChanged` must hold a callable, as it is called without a check. studentPart_ is declared
// before the widgets that take it as parent, and members are built in the order of declaration, so
// that order in the header has to stay.
AcademicBackground::AcademicBackground(ProfileChanged onChanged, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)), heading_(new StepHeading(this)),
      countryLabel_(sectionLabel(this)), countryBox_(new SelectorBox(this)), studentPart_(new QWidget(this)),
      programLabel_(sectionLabel(studentPart_)), programsLoader_(new VLoader(2, 14, studentPart_)),
      programBox_(new SelectorBox(studentPart_)),
      noFieldsText_(new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant))),
      levelLabel_(sectionLabel(studentPart_)), levelBox_(new SelectorBox(studentPart_)),
      professionalText_(new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurface)))
{
    // Both notices are made here and not in the initialiser list: each is declared before its text
    // label, so in the list it would be handed a pointer that is not set yet.
    noFieldsNotice_ = tintedNotice(QStringLiteral("info"), noFieldsText_, studentPart_);
    professionalNotice_ = tintedNotice(QStringLiteral("business_center"), professionalText_, this);

    auto* student = new QVBoxLayout(studentPart_);
    student->setContentsMargins(0, 0, 0, 0);
    student->setSpacing(qRound(tokens::spaceXl));
    auto* program = section(programLabel_, programBox_, programsLoader_);
    // The notice joins the program's own section, so it sits right under the box and is hidden
    // with the student part.
    program->layout()->addWidget(noFieldsNotice_);
    student->addWidget(program);
    student->addWidget(section(levelLabel_, levelBox_));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The gaps are added one by one instead. studentPart_ and professionalNotice_ follow each
    // other without a gap because redraw shows one or the other, in the same place.
    column->setSpacing(0);
    column->addWidget(heading_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(section(countryLabel_, countryBox_));
    column->addSpacing(qRound(tokens::spaceXl));
    column->addWidget(studentPart_);
    column->addWidget(professionalNotice_);
    column->addStretch(1);
    // Screen readers read children in their order, which is that of their making: the sections
    // are put in the order they are drawn, so Country is read after the heading, not last.
    for (int i = 0; i < column->count(); ++i) {
        // Spacings and the stretch are items without a widget and are passed over: of the seven
        // items here, four are raised. Each raise moves a widget behind its siblings, so going
        // through them in turn leaves the column's order.
        if (QWidget* drawn = column->itemAt(i)->widget()) {
            drawn->raise();
        }
    }

    connect(countryBox_, &QAbstractButton::clicked, this, &AcademicBackground::openCountrySheet);
    connect(programBox_, &QAbstractButton::clicked, this, &AcademicBackground::openProgramSheet);
    connect(levelBox_, &QAbstractButton::clicked, this, &AcademicBackground::openLevelSheet);
    // Needs the widgets above to exist, as it writes to nearly all of them.
    redraw();
}

// Stacks a title row over `box` in a new widget, which takes the box's place under its former
// parent. `labelExtra` sits beside the label, as the loader does for the programs; null leaves the
// label alone.
QWidget* AcademicBackground::section(VLabel* label, QWidget* box, QWidget* labelExtra)
{
    // The parent is read before the box is added to the column, because that step moves the box
    // into `part`.
    auto* part = new QWidget(box->parentWidget());
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(tokens::spaceSm));
    auto* title = new QHBoxLayout;
    title->setSpacing(qRound(tokens::spaceSm));
    title->addWidget(label);
    if (labelExtra) {
        title->addWidget(labelExtra);
    }
    title->addStretch(1);
    // The title row belongs to no widget until now; adding it to the column also moves the label
    // and the extra into `part`.
    column->addLayout(title);
    column->addWidget(box);
    return part;
}

// Replaces the whole set and reports nothing back. The stored program is looked up when a list
// arrives, not here, so values with a programId have to come before that list.
void AcademicBackground::setValues(const AcademicBackgroundValues& values)
{
    values_ = values;
    redraw();
}

void AcademicBackground::setPrograms(std::vector<AcademicProgram> programs)
{
    // The list is stored before trySetDefaults, which searches it and may call the owner; redraw
    // comes last to show the outcome.
    programs_ = std::move(programs);
    trySetDefaults();
    redraw();
}

void AcademicBackground::setCountries(std::vector<Country> countries)
{
    countries_ = std::move(countries);
    trySetDefaults();
    redraw();
}

void AcademicBackground::trySetDefaults()
{
    // Runs while no program is selected, so a new list does not replace an earlier choice. An id
    // the list lacks leaves the selection empty, and the next list is tried again.
    if (!programs_.empty() && values_.programId && !selectedProgram_) {
        selectedProgram_ = firstProgramWithId(programs_, *values_.programId);
    }
    // The owner is called from inside setPrograms or setCountries, and again at each new list, so
    // it has to accept the same country more than once. A code the list does not know is not
    // reported.
    if (!countries_.empty() && values_.countryCode && countryWithCode(countries_, *values_.countryCode)) {
        onChanged_(ProfileField::countryCode, *values_.countryCode);
    }
}

// Writes texts, icons and visibility from values_, the lists and selectedProgram_. It does not
// call onChanged_, so it can be repeated at will without setting off another change.
void AcademicBackground::redraw()
{
    const AppLocalizations& texts = l10n(this);
    const bool professional = values_.isProfessional;
    heading_->setTexts(professional ? texts.auth().academicHeadingProfessional() : texts.auth().academicHeadingStudent(),
                       professional ? texts.auth().academicLineProfessional() : texts.auth().academicLineStudent());
    studentPart_->setVisible(!professional);
    professionalNotice_->setVisible(professional);
    professionalText_->setText(texts.auth().academicProfessionalNotice());

    countryLabel_->setText(texts.auth().academicCountryLabel());
    countryBox_->setAccessibleName(texts.auth().academicCountryLabel());
    // The code and the name can arrive apart. With "FR" stored and countries_ still empty, the box
    // has the flag of FR but the prompt as its text, until setCountries brings the name.
    const std::optional<Country> country =
        values_.countryCode ? countryWithCode(countries_, *values_.countryCode) : std::nullopt;
    if (values_.countryCode) {
        countryBox_->setLeadingFlag(*values_.countryCode);
    } else {
        countryBox_->setLeadingIcon(QStringLiteral("public"), kMuted);
    }
    countryBox_->setValue(country ? country->name : texts.auth().academicSelectCountry(), values_.countryCode.has_value());

    const QStringList names = getSortedPrograms(programs_);
    programLabel_->setText(texts.auth().academicFieldLabel());
    programBox_->setAccessibleName(texts.auth().academicFieldLabel());
    programsLoader_->setVisible(values_.isLoading);
    // The box opens only with something to pick. While loading it is disabled and the loader
    // shows; loaded but empty, it stays disabled and the notice explains why; loaded with
    // programs, it is enabled and both are hidden.
    programBox_->setEnabled(!values_.isLoading && !names.isEmpty());
    if (selectedProgram_) {
        programBox_->setLeadingIcon(QStringLiteral("check_circle"), kPrimary);
    } else {
        programBox_->setLeadingIcon(QStringLiteral("search"), kMuted);
    }
    const QString hint = names.isEmpty() ? texts.auth().academicNoFields() : texts.auth().academicFieldHint();
    programBox_->setValue(selectedProgram_ ? selectedProgram_->name : hint, selectedProgram_.has_value());
    noFieldsText_->setText(texts.auth().academicNoFields());
    noFieldsNotice_->setVisible(names.isEmpty() && !values_.isLoading);

    levelLabel_->setText(texts.auth().academicLevelLabel());
    levelBox_->setAccessibleName(texts.auth().academicLevelLabel());
    if (values_.academicLevel) {
        levelBox_->setLeadingIcon(QStringLiteral("check_circle"), kPrimary);
    } else {
        levelBox_->setLeadingIcon(QStringLiteral("school"), kMuted);
    }
    // No level, or one without a title, gives no value here, and the prompt is shown instead.
    const std::optional<QString> levelTitle = helpers::getAcademicLevelTitle(texts, values_.academicLevel);
    levelBox_->setValue(levelTitle.value_or(texts.auth().academicSelectLevel()), values_.academicLevel.has_value());
}

void AcademicBackground::openCountrySheet()
{
    const AppLocalizations& texts = l10n(this);
    QPointer<AcademicBackground> self(this);
    // The list and the current code are copied, so the sheet keeps working on them even if this
    // widget changes or is destroyed while it is open.
    const std::vector<Country> countries = countries_;
    const std::optional<QString> current = values_.countryCode;
    ChoiceSheetOptions sheet{
        .title = texts.auth().academicCountrySheetTitle(),
        .searchHint = texts.auth().academicSearchCountries(),
        .clearSearchLabel = texts.auth().academicClearSearch(),
        .closeLabel = texts.core().presenterClose(),
        .items =
            [countries, current](const QString& search) {
                std::vector<ChoiceItem> items;
                for (const Country& country : countriesMatching(countries, search)) {
                    // Copied because the icon's lambda keeps it past the loop, when the filtered
                    // list that `country` refers to is gone.
                    const QString code = country.code;
                    items.push_back({.key = code,
                                     .title = country.name,
                                     .marked = current == code,
                                     .leading = [code] { return new VCountryFlag(code, kFlagSize, kFlagRadius); }});
                }
                return items;
            },
        .empty =
            [no = texts.auth().academicNoCountriesFound(), available = texts.auth().academicNoCountriesAvailable(),
             self](const QString& search) {
                // An empty search means there is nothing to list at all, which gets its own text.
                // The other message quotes the search and is fetched at that moment, so it needs
                // the widget to be alive.
                const QString subtitle = search.isEmpty() || !self ? available : l10n(self).auth().academicNoCountryResults(search);
                return ChoiceEmpty{.icon = QStringLiteral("public_off"), .title = no, .subtitle = subtitle};
            },
        .onChosen =
            [self](const QString& code) {
                if (self) {
                    // Only reported: the box changes when the owner answers with setValues.
                    self->onChanged_(ProfileField::countryCode, code);
                }
            },
    };
    // The choice has already come through onChosen, so the sheet's result is ignored.
    QCoro::connect(showChoiceSheet(std::move(sheet), this, kListSheetHeight), this, [](const std::any&) {});
}

void AcademicBackground::openProgramSheet()
{
    const AppLocalizations& texts = l10n(this);
    QPointer<AcademicBackground> self(this);
    // The sheet works with names alone, sorted for display; onChosen turns the picked name back
    // into a program.
    const QStringList names = getSortedPrograms(programs_);
    const std::optional<QString> chosen =
        selectedProgram_ ? std::optional<QString>(selectedProgram_->name) : std::nullopt;
    ChoiceSheetOptions sheet{
        .title = texts.auth().academicFieldHint(),
        .searchHint = texts.auth().academicSearchHint(),
        .clearSearchLabel = texts.auth().academicClearSearch(),
        .closeLabel = texts.core().presenterClose(),
        .items =
            [names, chosen](const QString& search) {
                std::vector<ChoiceItem> items;
                for (const QString& name : namesMatching(names, search)) {
                    const bool marked = chosen == name;
                    items.push_back({.key = name,
                                     .title = name,
                                     .marked = marked,
                                     .leading = [marked] { return choiceIcon(QStringLiteral("school"), marked); }});
                }
                return items;
            },
        .empty =
            [none = texts.auth().academicNoResults(), noItems = texts.auth().academicNoItems(), self](const QString& search) {
                const QString subtitle = search.isEmpty() || !self ? noItems : l10n(self).auth().academicTryAdjusting(search);
                return ChoiceEmpty{.icon = QStringLiteral("search_off"), .title = none, .subtitle = subtitle};
            },
        .onChosen =
            [self](const QString& name) {
                if (!self) {
                    return;
                }
                // Two programs of one name resolve to the first of them in the server's order.
                self->selectedProgram_ = firstProgramNamed(self->programs_, name);
                // selectedProgram_ is state of this widget, so the box is drawn again here without
                // waiting for the owner.
                self->redraw();
                // The name is looked up in the list as it is now, not as it was when the sheet
                // opened. If a new list has dropped it, the selection becomes empty and an empty
                // value is reported.
                self->onChanged_(ProfileField::programId, self->selectedProgram_
                                                              ? ProfileValue(self->selectedProgram_->id)
                                                              : ProfileValue());
            },
    };
    QCoro::connect(showChoiceSheet(std::move(sheet), this, kListSheetHeight), this, [](const std::any&) {});
}

// The items are built once, before the sheet opens, and the search text is ignored, so the same
// levels are listed whatever it holds.
void AcademicBackground::openLevelSheet()
{
    const AppLocalizations& texts = l10n(this);
    QPointer<AcademicBackground> self(this);
    std::vector<ChoiceItem> levels;
    for (const QString& level : offeredAcademicLevels()) {
        // With no level stored the comparison is false for each item, so none is marked.
        const bool marked = values_.academicLevel == level;
        levels.push_back({.key = level,
                          .title = helpers::getAcademicLevelTitle(texts, level).value_or(level),
                          .marked = marked,
                          .leading = [marked] { return choiceIcon(QStringLiteral("school"), marked); }});
    }
    ChoiceSheetOptions sheet{
        .title = texts.auth().academicLevelSheetTitle(),
        .closeLabel = texts.core().presenterClose(),
        .items = [levels](const QString&) { return levels; },
        .empty = [](const QString&) { return ChoiceEmpty{}; },
        .onChosen =
            [self](const QString& level) {
                // The sheet can outlive this widget; the guarded pointer is null then and the
                // choice is dropped.
                if (self) {
                    self->onChanged_(ProfileField::academicLevel, level);
                }
            },
    };
    QCoro::connect(showChoiceSheet(std::move(sheet), this, kLevelSheetHeight), this, [](const std::any&) {});
}

void AcademicBackground::showEvent(QShowEvent* event)
{
    // Shown, the step is in its window and reads that window's texts.
    redraw();
    QWidget::showEvent(event);
}

void AcademicBackground::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The labels and boxes hold copies of translated texts, the level's title among them, so they
    // have to be written again.
    if (event->type() == QEvent::LanguageChange) {
        redraw();
    }
}

} // namespace velmora
