/*
 * Keeps two sets of values side by side: project_, which the read-only bodies are drawn from, and
 * four edited copies, which the editors report to. Each edit button makes its editor from the
 * copies, and the editor's callbacks come back through a guarded pointer to overwrite them. A save
 * hands the copies and project_ to a function that returns the changes, and updateProject closes
 * the page and sends them to the bloc. A save doesn't touch project_, so the bodies change only
 * when setProject brings a project in.
 */
#include "features/project/presentation/widgets/project_general_info/p_general_info.h"

#include "features/project/domain/project_changes.h"
#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/widgets/project_general_info/p_edit_button.h"
#include "features/project/presentation/widgets/project_setup/p_general_info_setup.h"
#include "features/project/presentation/widgets/project_setup/research_list_steps.h"

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_label.h"
#include "core/responsive/responsive_scroll.h"
#include "core/route/app_router.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "core/utils/html_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kNameGap = 20;

template <class Entry>
QStringList namesOf(const std::vector<Entry>& entries)
{
    QStringList names;
    for (const Entry& entry : entries) {
        names.append(entry.name);
    }
    return names;
}

// "1." in bold, then the entry, one row each.
void showNumbered(QVBoxLayout* rows, const QStringList& names, QWidget* parent)
{
    // The old rows go first, so the function can be called again for each new project. takeAt()
    // hands the item over, and deleting an item does not delete its widget, so the labels are
    // deleted one by one before it.
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* part = row->takeAt(0)) {
                delete part->widget();
                delete part;
            }
        }
        // For a nested row the item is the row layout itself, so this must come after its parts
        // are taken out.
        delete item;
    }
    const TextTheme& type = textTheme();
    for (int index = 0; index < names.size(); ++index) {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(tokens::spaceSm));
        auto* number = new VLabel(QStringLiteral("%1.").arg(index + 1), type.bodyMedium.withWeight(700),
                                  ThemeColor(&ColorScheme::onSurface), parent);
        row->addWidget(number, 0, Qt::AlignTop);
        auto* name = new VLabel(names[index], type.bodyMedium, ThemeColor(&ColorScheme::onSurface), parent);
        name->setObjectName(QStringLiteral("numberedEntry"));
        name->setWordWrap(true);
        row->addWidget(name, 1);
        rows->addLayout(row);
    }
}

} // namespace

// The edited copies are read from the member project_, as the parameter has been moved from by
// then; this relies on project_ being declared before them in the class. The description is copied
// without its HTML tags, while its body shows the project's own text.
PGeneralInfo::PGeneralInfo(Dependencies dependencies, Project project, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), project_(std::move(project)), name_(project_.name),
      descriptionText_(helpers::stripHtmlTags(project_.description)), objectives_(namesOf(project_.objectives)),
      questions_(namesOf(project_.questions))
{
    const QPointer<PGeneralInfo> self(this);
    // Each editor reports to the section while the tab lives; it may outlive the tab on its page.
    const auto report = [self](auto apply) {
        return [self, apply](const QString& key, const ProjectFieldValue& value) {
            if (self) {
                apply(*self, key, value);
            }
        };
    };
    // The changes are worked out when save is pressed, not when the button is made, so they use
    // the values and the project of that moment. With the tab gone a save does nothing.
    const auto onSave = [self](auto changes) {
        return [self, changes] {
            if (self) {
                self->updateProject(changes(*self));
            }
        };
    };

    summaryEdit_ = new PEditButton(
        {.title = &ProjectTexts::projectSettingsSummary,
         .buttonText = &ProjectTexts::projectSettingsSummarySave,
         .makeEditor = [this, report] {
             // A plain `this` will do for making the editor, as the lambda sits in a button the
             // tab owns. The callback passed along may outlive the tab and so goes through report.
             return new PGeneralInfoSetup(name_, descriptionText_, report([](PGeneralInfo& tab, const QString& key, const ProjectFieldValue& value) {
                 if (const auto* text = std::get_if<QString>(&value)) {
                     if (key == QStringLiteral("name")) {
                         tab.name_ = *text;
                     } else if (key == QStringLiteral("description")) {
                         tab.descriptionText_ = *text;
                     }
                 }
             }));
         },
         .onSave = onSave([](PGeneralInfo& tab) { return summaryChanges(tab.project_, tab.name_, tab.descriptionText_); })});
    // A pointer to member lets one callback serve both lists: with &PGeneralInfo::objectives_ the
    // reported rows replace objectives_ as a whole. The key is ignored, since each editor is tied
    // to one list, and a value that is no string list is dropped.
    const auto keepList = [](QStringList PGeneralInfo::*list) {
        return [list](PGeneralInfo& tab, const QString&, const ProjectFieldValue& value) {
            if (const auto* rows = std::get_if<QStringList>(&value)) {
                tab.*list = *rows;
            }
        };
    };
    objectivesEdit_ = new PEditButton(
        {.title = &ProjectTexts::projectSettingsObjectives,
         .buttonText = &ProjectTexts::projectSettingsObjectivesSave,
         .makeEditor = [this, report, keepList] {
             return new PSpecificInfoSetup(objectives_, report(keepList(&PGeneralInfo::objectives_)), *dependencies_.askAi);
         },
         .onSave = onSave([](PGeneralInfo& tab) { return objectivesChanges(tab.project_, tab.objectives_); })});
    questionsEdit_ = new PEditButton(
        {.title = &ProjectTexts::projectSettingsQuestions,
         .buttonText = &ProjectTexts::projectSettingsQuestionsSave,
         .makeEditor = [this, report, keepList] {
             return new PQuestionsSetup(std::nullopt, questions_, report(keepList(&PGeneralInfo::questions_)),
                                        *dependencies_.askAi);
         },
         .onSave = onSave([](PGeneralInfo& tab) { return questionsChanges(tab.project_, tab.questions_); })});

    const TextTheme& type = textTheme();
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, int(tokens::spaceLg), 0, int(tokens::spaceXxl));
    layout->setSpacing(int(tokens::spaceMd));

    layout->addWidget(sectionHeader(summaryTitle_, summaryEdit_));
    nameLabel_ = new VLabel(QString(), type.bodyLarge.withWeight(600), ThemeColor(&ColorScheme::onSurface), column);
    nameLabel_->setObjectName(QStringLiteral("projectName"));
    nameLabel_->setWordWrap(true);
    layout->addWidget(nameLabel_);
    // The layout already puts spaceMd between its items, so only the rest is added to make 20 in
    // total.
    layout->addSpacing(kNameGap - int(tokens::spaceMd));
    description_ = new VHtmlWidget(QString(), {}, column);
    description_->setObjectName(QStringLiteral("projectDescription"));
    layout->addWidget(description_);

    layout->addWidget(new VDivider({.text = QStringLiteral("1")}, column));
    layout->addWidget(sectionHeader(objectivesTitle_, objectivesEdit_));
    objectiveRows_ = new QVBoxLayout;
    objectiveRows_->setSpacing(int(tokens::spaceSm));
    layout->addLayout(objectiveRows_);

    layout->addWidget(new VDivider({.text = QStringLiteral("2")}, column));
    layout->addWidget(sectionHeader(questionsTitle_, questionsEdit_));
    questionRows_ = new QVBoxLayout;
    questionRows_->setSpacing(int(tokens::spaceSm));
    layout->addLayout(questionRows_);
    layout->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ResponsiveScroll(column, tokens::contentWide));

    // Only the headings are translated; the bodies are the project's own data. The title pointers
    // are set by sectionHeader, so this must come after its three calls.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        summaryTitle_->setText(texts.project().projectSettingsSummary());
        objectivesTitle_->setText(texts.project().projectSettingsObjectives());
        questionsTitle_->setText(texts.project().projectSettingsQuestions());
    });
    showBodies();
}

// Takes the title pointer by reference and fills it in, so the caller's member can be given its
// text later.
QWidget* PGeneralInfo::sectionHeader(VLabel*& title, PEditButton* edit)
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(tokens::spaceSm));
    title = new VLabel(QString(), textTheme().titleMedium.withWeight(600), ThemeColor(&ColorScheme::onSurfaceVariant), header);
    title->setWordWrap(true);
    row->addWidget(title, 1);
    edit->setParent(header);
    edit->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    row->addWidget(edit);
    return header;
}

void PGeneralInfo::setProject(Project project)
{
    // Later saves work out their changes against this project, though the edited copies may date
    // from before it.
    project_ = std::move(project);
    showBodies();
}

void PGeneralInfo::showBodies()
{
    nameLabel_->setText(project_.name);
    description_->setDescription(project_.description);
    // parentWidget() gives the column widget only because the row layouts are already nested in
    // its layout; run earlier, the labels would be made without a parent.
    showNumbered(objectiveRows_, namesOf(project_.objectives), objectiveRows_->parentWidget());
    showNumbered(questionRows_, namesOf(project_.questions), questionRows_->parentWidget());
}

void PGeneralInfo::updateProject(Json changes)
{
    // The page closes without waiting for the result of the update. `changes` was built before and
    // is held by value, so nothing is read from the editor after the pop.
    if (auto* router = AppRouter::of(this)) {
        router->pop();
    }
    if (changes.empty()) {
        vFlushbar(this, l10n(this).project().projectSettingsNoChanges(),
                  {.type = FlushBarType::info, .flushbarPosition = FlushbarPosition::bottom});
        return;
    }
    dependencies_.projects->add(std::make_shared<const ProjectUpdate>(project_.id, std::move(changes)));
}

} // namespace velmora
