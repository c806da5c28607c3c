/*
 * Shows the form for a new task, checks it as the user types and sends it to the project bloc. The
 * sub-task texts live in subTaskTexts_, and the visible rows are rebuilt from that list whenever
 * its length changes. Edits lead to updateSave(), which decides from the fields and creating_
 * whether the save button has anything to call. saveTask() subscribes to the answer for its own
 * event before sending it, and onCreateAnswer() then either empties the form or leaves the typed
 * text in place, and closes the wait dialog.
 */
#include "features/project/presentation/pages/project_add_task_page.h"

#include "features/project/domain/project_changes.h"
#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/widgets/project_tasks/deadline_field.h"

#include "core/common/builders/v_dialog_builder.h"
#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_date_picker_dialog.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_radio_button.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/error/failure_text.h"
#include "core/responsive/responsive_scroll.h"
#include "core/theme/tokens.h"
#include "core/utils/clock.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The heading starts empty because the translation callback in the constructor supplies its text.
VLabel* sectionTitle(QWidget* parent)
{
    return new VLabel(QString(), textTheme().bodyLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface), parent);
}

} // namespace

// The text callbacks end in updateSave(), which uses save_, the last widget created here, so
// nothing may trigger them before the initialiser list is done. The widgets are created without a
// parent and get one when they are placed in a layout below.
ProjectAddTaskPage::ProjectAddTaskPage(Dependencies dependencies, ProjectMilestone milestone, TaskAdded onTaskAdded,
                                       QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), milestone_(std::move(milestone)),
      onTaskAdded_(std::move(onTaskAdded)),
      title_(new VTextFormField({.onChanged = [this](const QString&) { updateSave(); }, .maxLines = 1})),
      description_(new VTextFormField({.onChanged = [this](const QString&) { updateSave(); },
                                       .maxLines = kDescriptionLines,
                                       .minLines = kDescriptionLines})),
      deadlineField_(new DeadlineField), high_(new VRadioButton), low_(new VRadioButton), rowsLayout_(new QVBoxLayout),
      addSubTask_(new VTextButton(QString(), [this] { addSubTask(); }, {.icon = QStringLiteral("add")})),
      save_(new VElevatedButton(QString(), [this] { saveTask(); }))
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, int(tokens::spaceSm) + 2, 0, int(tokens::spaceSm) + 2);
    column->setSpacing(int(tokens::spaceSm));
    // Adds a heading and, if given, the widget under it, and returns the heading so that the
    // translation callback can fill it. The sub-task section passes null because its rows and its
    // add button go straight into the column after the heading.
    const auto section = [&](QWidget* content) {
        VLabel* heading = sectionTitle(form);
        column->addSpacing(int(tokens::spaceXs));
        column->addWidget(heading);
        if (content) {
            column->addWidget(content);
        }
        return heading;
    };
    VLabel* titleHeading = section(title_);
    VLabel* descriptionHeading = section(description_);
    VLabel* deadlineHeading = section(deadlineField_);
    connect(deadlineField_, &QAbstractButton::clicked, this, [this] { openDeadlinePicker(); });

    auto* priorities = new QWidget;
    auto* priorityRow = new QHBoxLayout(priorities);
    priorityRow->setContentsMargins(0, 0, 0, 0);
    priorityRow->setSpacing(int(tokens::spaceLg));
    priorityRow->addWidget(high_);
    priorityRow->addWidget(low_);
    priorityRow->addStretch(1);
    // A button group is exclusive by default, so checking one option unchecks the other.
    // resetForm() relies on this when it checks only low_.
    auto* group = new QButtonGroup(this);
    group->addButton(high_);
    group->addButton(low_);
    low_->setChecked(true);
    VLabel* priorityHeading = section(priorities);

    VLabel* subTasksHeading = section(nullptr);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(int(tokens::spaceSm));
    column->addLayout(rowsLayout_);
    column->addWidget(addSubTask_);
    column->addStretch(1);

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    // Only the form scrolls. The save bar is added below the scroll area, so it stays in view
    // however many sub-tasks there are.
    bodyColumn->addWidget(new ResponsiveScroll(form, tokens::contentNarrow), 1);
    auto* saveBar = new QHBoxLayout;
    saveBar->setContentsMargins(int(tokens::spaceLg), int(tokens::spaceLg), int(tokens::spaceLg), int(tokens::spaceLg));
    // The stretch factors are 1, contentNarrow and 1, so the button takes nearly the whole row
    // until it reaches its maximum width. Beyond that the two sides share the rest and keep it
    // centred.
    saveBar->addStretch(1);
    save_->setMaximumWidth(int(tokens::contentNarrow));
    saveBar->addWidget(save_, int(tokens::contentNarrow));
    saveBar->addStretch(1);
    bodyColumn->addLayout(saveBar);

    VLayoutOptions options;
    options.title = &ProjectTexts::projectAddTaskTitle;
    options.connectivity = dependencies_.connectivity;
    options.bodyPaddingOff = true;
    options.alignment = {};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VLayout(body, std::move(options)));

    // The form starts with one blank sub-task, which keeps canSave() false until the user fills it
    // in.
    subTaskTexts_ << QString();
    rebuildSubTaskRows();
    // The headings are local pointers, so they are captured by value: the callback can run after
    // the constructor has returned, when references to them would dangle.
    keepTranslated(this, [=, this](const AppLocalizations& texts) {
        const ProjectTexts& project = texts.project();
        titleHeading->setText(project.projectAddTaskTitleSection());
        title_->setLabel(project.projectAddTaskTitleLabel());
        descriptionHeading->setText(project.projectAddTaskDescriptionSection());
        description_->setLabel(project.projectAddTaskDescriptionLabel());
        deadlineHeading->setText(project.projectAddTaskDeadlineSection());
        priorityHeading->setText(project.projectAddTaskPrioritySection());
        high_->setText(project.projectTasksHigh());
        low_->setText(project.projectTasksLow());
        subTasksHeading->setText(project.projectTasksSubTasks());
        addSubTask_->setText(project.projectAddTaskAddSubTask());
        save_->setText(project.projectAddTaskSave());
        showDeadline();
        // Reads rows_ at the time of the call, so rows added since the last run are renamed too.
        // Numbers shown to the user start at 1: the row at index 0 is labelled with 1.
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            rows_[row].field->setLabel(project.projectAddTaskSubTask(int(row) + 1));
            if (rows_[row].remove) {
                rows_[row].remove->setAccessibleName(project.projectAddTaskRemoveSubTask(int(row) + 1));
            }
        }
    });
    updateSave();
}

ProjectAddTaskPage::~ProjectAddTaskPage()
{
    // Leaving the page during a save must not leave the wait dialog behind. The QPointer is null
    // if the dialog has already been destroyed.
    if (waitDialog_) {
        waitDialog_->close();
    }
}

// Only sub-tasks are trimmed before the check. A title of one space with the description "x"
// passes, but the sub-tasks {"a", "  "} fail because the second is blank. An empty sub-task list
// would pass, since all_of is true for an empty range, but the form keeps at least one entry.
bool ProjectAddTaskPage::canSave(const QString& title, const QString& description, const QStringList& subTasks)
{
    return !title.isEmpty() && !description.isEmpty()
        && std::all_of(subTasks.begin(), subTasks.end(), [](const QString& text) { return !text.trimmed().isEmpty(); });
}

// The priority travels as text: "1" for high and "0" for anything else.
QString ProjectAddTaskPage::priority() const
{
    return high_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

VTextFormField* ProjectAddTaskPage::subTaskField(int row) const
{
    // The sign is tested before the cast, since -1 turned into an unsigned index would become a
    // huge number.
    return row >= 0 && std::size_t(row) < rows_.size() ? rows_[std::size_t(row)].field : nullptr;
}

// Null has two meanings here: the row does not exist, or it exists but carries no remove button.
VIconButton* ProjectAddTaskPage::removeButton(int row) const
{
    return row >= 0 && std::size_t(row) < rows_.size() ? rows_[std::size_t(row)].remove : nullptr;
}

// The new blank entry also takes the save button out of use until it is filled. The field to focus
// must be looked up after the rebuild, because the rebuild replaces every field.
void ProjectAddTaskPage::addSubTask()
{
    subTaskTexts_ << QString();
    rebuildSubTaskRows();
    rows_.back().field->editor()->setFocus(Qt::TabFocusReason);
}

void ProjectAddTaskPage::removeSubTask(int row)
{
    // The last remaining sub-task cannot be removed. Any existing row is accepted here, although
    // only the final one offers a button for it.
    if (row < 0 || row >= subTaskTexts_.size() || subTaskTexts_.size() < 2) {
        return;
    }
    subTaskTexts_.removeAt(row);
    rebuildSubTaskRows();
}

// Throws away all rows and builds new ones from subTaskTexts_, so the list must be changed before
// this is called. Typing does not come through here, which lets the field being edited keep its
// cursor and focus.
void ProjectAddTaskPage::rebuildSubTaskRows()
{
    // A rebuild can start from the click of a remove button inside one of these rows, so deleting
    // the row at once would destroy the sender in the middle of its signal. Hiding it straight
    // away keeps old and new rows from showing together until the deferred deletion happens.
    for (const SubTaskRow& row : rows_) {
        row.row->deleteLater();
        row.row->hide();
    }
    rows_.clear();
    const ProjectTexts& texts = l10n(this).project();
    for (int index = 0; index < subTaskTexts_.size(); ++index) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(int(tokens::spaceXs));
        auto* field = new VTextFormField({.initialValue = subTaskTexts_[index],
                                          .label = texts.projectAddTaskSubTask(index + 1),
                                          .onChanged =
                                              [this, index](const QString& text) {
                                                  // The captured index stays correct because adding,
                                                  // removing or resetting sub-tasks rebuilds the rows
                                                  // with fresh indexes. Code that changes the length
                                                  // of the list without a rebuild would make this
                                                  // write to the wrong entry or past the end.
                                                  subTaskTexts_[index] = text;
                                                  updateSave();
                                              },
                                          .maxLines = 1});
        line->addWidget(field, 1);
        VIconButton* remove = nullptr;
        // Only the final row gets a remove button, and only when another row would remain. With
        // three texts it is the row at index 2; with a single text there is none.
        if (index == subTaskTexts_.size() - 1 && subTaskTexts_.size() >= 2) {
            remove = new VIconButton(QStringLiteral("remove_circle_outline"), 24, ThemeColor(&ColorScheme::primary),
                                     texts.projectAddTaskRemoveSubTask(index + 1));
            connect(remove, &QAbstractButton::clicked, this, [this, index] { removeSubTask(index); });
            line->addWidget(remove, 0, Qt::AlignVCenter);
        }
        rowsLayout_->addWidget(row);
        // These are plain pointers that own nothing. The widget tree owns the rows, so rows_ has
        // to be cleared whenever they are scheduled for deletion.
        rows_.push_back({row, field, remove});
    }
    // The number of sub-tasks may have changed, and with it whether the form can be saved.
    updateSave();
}

QDate ProjectAddTaskPage::today() const
{
    // The day comes from the injected clock and is taken in the local time zone, so the first
    // selectable deadline follows the user's calendar.
    return QDateTime::fromMSecsSinceEpoch(dependencies_.clock->currentMillis()).date();
}

void ProjectAddTaskPage::openDeadlinePicker()
{
    // A second click while the picker is open must not open another one.
    if (picking_) {
        return;
    }
    const ProjectTexts& texts = l10n(this).project();
    // The range runs from today to kDeadlineDays later. Opened on 10 March, it ends on 10 March of
    // the next year, or on 9 March if a leap day falls in between. A deadline chosen earlier is
    // offered again as the starting date.
    const QDate first = today();
    picking_ = true;
    // Passing the page as context means the callback is not run if the page is destroyed while the
    // picker is still open.
    QCoro::connect(showDatePicker(this, {.helpText = texts.projectAddTaskDeadlineDialog(),
                                         .fieldLabel = texts.projectAddTaskDeadlineSection(),
                                         .firstDate = first,
                                         .lastDate = first.addDays(kDeadlineDays),
                                         .initialDate = deadline_.value_or(first)}),
                   this, [this](std::optional<QDate> day) {
                       // The flag is cleared whatever the outcome, so the picker can be opened
                       // again. An empty result leaves the earlier deadline as it was.
                       picking_ = false;
                       if (day) {
                           deadline_ = *day;
                           showDeadline();
                       }
                   });
}

// Must be called after each change to deadline_, as the field does not follow it by itself.
// Without a deadline it shows the prompt to select one.
void ProjectAddTaskPage::showDeadline()
{
    const ProjectTexts& texts = l10n(this).project();
    deadlineField_->setText(deadline_ ? texts.projectTasksFormDate(*deadline_) : texts.projectAddTaskSelectDeadline());
}

// Must run after any change to the texts or to creating_. An incomplete form, or one being sent,
// gives the button an empty function instead of a handler.
void ProjectAddTaskPage::updateSave()
{
    const bool ready = canSave(title_->text(), description_->text(), subTaskTexts_) && !creating_;
    save_->setOnPressed(ready ? std::function<void()>([this] { saveTask(); }) : std::function<void()>());
    save_->setLoading(creating_);
}

void ProjectAddTaskPage::saveTask()
{
    // Checked again because this method is public and can be called without going through the
    // button, and a second call during a save would create the task twice.
    if (creating_ || !canSave(title_->text(), description_->text(), subTaskTexts_)) {
        return;
    }
    // Takes the focus away only if it lies inside this page; a focused widget elsewhere keeps it.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    // A task saved without a deadline goes without one: the server keeps none and its card shows "-".
    const Json data = newTaskData({.title = title_->text(),
                                   .description = description_->text(),
                                   .deadline = deadline_,
                                   .priority = priority(),
                                   .subTasks = subTaskTexts_,
                                   .milestoneId = milestone_.id});
    // The event is created first because its operation id is what ties the answer to this request.
    // The subscription, the dialog and creating_ are all in place before add(), so even an
    // immediate answer finds the state it has to undo.
    const auto event = std::make_shared<const ProjectTaskCreate>(data);
    createAnswers_ = dependencies_.projects->bindOwn(
        this, event->operationId(), [this](const std::shared_ptr<const ProjectState>& state) { onCreateAnswer(*state); });
    waitDialog_ = vLoadingDialog(this, l10n(this).project().projectAddTaskSaving());
    creating_ = true;
    updateSave();
    dependencies_.projects->add(event);
}

void ProjectAddTaskPage::onCreateAnswer(const ProjectState& state)
{
    const bool created = dynamic_cast<const ProjectTaskCreateSuccess*>(&state) != nullptr;
    const auto* failed = dynamic_cast<const ProjectTaskCreateFailure*>(&state);
    // Any other state of the operation leaves the dialog open and creating_ set, as the outcome is
    // not known yet.
    if (!created && !failed) {
        return;
    }
    // Has to come before resetForm() and updateSave(), since both work out the save button from
    // this flag.
    creating_ = false;
    if (created) {
        vFlushbar(this, l10n(this).project().projectAddTaskCreated(), {.flushbarPosition = FlushbarPosition::bottom});
        resetForm();
    } else {
        if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
            focused->clearFocus();
        }
        vFlushbar(this, failureText(failed->failure, l10n(this)), {.type = FlushBarType::error});
        updateSave();
    }
    if (waitDialog_) {
        waitDialog_->close();
    }
    // The callback runs last, once the dialog is closed and the form is reset, and no member is
    // used after it. The argument true asks for a reload from the server, so that the new task is
    // included.
    if (created && onTaskAdded_) {
        onTaskAdded_(true);
    }
}

// The sub-task list goes back to one blank entry, as on opening. Rebuilding the rows ends in
// updateSave(), so the save button is updated without a separate call; the deadline field needs
// its own refresh.
void ProjectAddTaskPage::resetForm()
{
    title_->setText(QString());
    description_->setText(QString());
    deadline_.reset();
    low_->setChecked(true);
    subTaskTexts_ = {QString()};
    rebuildSubTaskRows();
    showDeadline();
}

} // namespace velmora
