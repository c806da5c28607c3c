#pragma once

// The texts of the projects: the timeline's durations and the setup steps. Adding a text: l10n/app_localizations.h.

#include "l10n/text_table.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmora {

class ProjectTexts : public TextTable {
public:
    // The papers tab: the list's name, and the empty view that invites the person to try Nerith.
    virtual QString projectPapersListName() const = 0;
    virtual QString projectPapersEmptyTitle() const = 0;
    virtual QString projectPapersEmptyLead() const = 0;
    // The heading of what Nerith does, then one line per thing it does.
    virtual QString projectPapersNerithHeading() const = 0;
    virtual QStringList projectPapersNerithPoints() const = 0;
    // What people said, each in straight double quotes.
    virtual QStringList projectPapersTestimonials() const = 0;
    virtual QString projectPapersTryNerith() const = 0;
    virtual QString projectPapersClosing() const = 0;
    // The request sent to Nerith: the title of a project without one, and the words around the
    // title and before the research questions.
    virtual QString projectPapersRequestDefaultTitle() const = 0;
    virtual QString projectPapersRequestFind() const = 0;
    virtual QString projectPapersRequestQuestions() const = 0;

    // A paper's detail page.
    virtual QString projectArticleTitle() const = 0;
    virtual QString projectArticleJournal() const = 0;
    virtual QString projectArticlePublished() const = 0;
    virtual QString projectArticleNoJournal() const = 0;
    virtual QString projectArticleNoDate() const = 0;
    virtual QString projectArticleAbstract() const = 0;
    virtual QString projectArticleReferences(int count) const = 0;
    virtual QString projectArticleShowMoreReferences(int hidden) const = 0;
    virtual QString projectArticleShowLessReferences() const = 0;
    virtual QString projectArticleFullArticle() const = 0;

    // Project timeline durations: the non-zero parts of a span in months, weeks and days.
    virtual QString projectTimelineDurationDays(int days) const = 0;
    virtual QString projectTimelineDurationWeeks(int weeks) const = 0;
    virtual QString projectTimelineDurationWeeksDays(int weeks, int days) const = 0;
    virtual QString projectTimelineDurationMonths(int months) const = 0;
    virtual QString projectTimelineDurationMonthsDays(int months, int days) const = 0;
    virtual QString projectTimelineDurationMonthsWeeks(int months, int weeks) const = 0;
    virtual QString projectTimelineDurationMonthsWeeksDays(int months, int weeks, int days) const = 0;

    // The type step: its heading, what to do, the warning and the five types.
    virtual QString projectTypeHeading() const = 0;
    virtual QString projectTypeHint() const = 0;
    virtual QString projectTypeInfo() const = 0;
    virtual QString projectTypePhdThesis() const = 0;
    virtual QString projectTypeMdThesis() const = 0;
    virtual QString projectTypeMasterThesis() const = 0;
    virtual QString projectTypeUndergraduateProject() const = 0;
    virtual QString projectTypeOther() const = 0;
    // Said of the chosen type card to assistive technology.
    virtual QString projectTypeChosen() const = 0;

    // The general-information step.
    virtual QString projectGeneralInfoHeading() const = 0;
    virtual QString projectGeneralInfoHint() const = 0;
    virtual QString projectTitleLabel() const = 0;
    virtual QString projectGeneralObjectiveLabel() const = 0;

    // The research questions step; a row's label and its remove button name its place from 1.
    virtual QString projectQuestionsHeading() const = 0;
    virtual QString projectQuestionsHint() const = 0;
    virtual QString projectQuestionLabel(int number) const = 0;
    virtual QString projectQuestionRemove(int number) const = 0;
    virtual QString projectQuestionAdd() const = 0;
    virtual QString projectQuestionsAskAi() const = 0;

    // The specific objectives step.
    virtual QString projectObjectivesHeading() const = 0;
    virtual QString projectObjectivesHint() const = 0;
    virtual QString projectObjectiveLabel(int number) const = 0;
    virtual QString projectObjectiveRemove(int number) const = 0;
    virtual QString projectObjectiveAdd() const = 0;
    virtual QString projectObjectivesAskAi() const = 0;

    // A suggestion of the assistant: already in the list, or taken with a click.
    virtual QString projectSuggestionTaken() const = 0;
    virtual QString projectSuggestionTake() const = 0;

    // The timeline step: its presets, header, cards, banners, duration, suggestions, pickers and toast.
    virtual QString projectTimelinePresetWeek() const = 0;
    virtual QString projectTimelinePresetTwoWeeks() const = 0;
    virtual QString projectTimelinePresetMonth() const = 0;
    virtual QString projectTimelinePresetThreeMonths() const = 0;
    virtual QString projectTimelinePresetSixMonths() const = 0;
    virtual QString projectTimelinePresetYear() const = 0;
    virtual QString projectTimelineTitle() const = 0;
    virtual QString projectTimelineSubtitle() const = 0;
    virtual QString projectTimelineIntro() const = 0;
    virtual QString projectTimelineQuickPresets() const = 0;
    virtual QString projectTimelineStartDate() const = 0;
    virtual QString projectTimelineEndDate() const = 0;
    virtual QString projectTimelineTapToSelect() const = 0;
    virtual QString projectTimelineStartFirst() const = 0;
    virtual QString projectTimelineCardSelected(const QString& label, const QString& date) const = 0;
    virtual QString projectTimelineCardDisabled(const QString& label) const = 0;
    virtual QString projectTimelineCardTapToSelect(const QString& label) const = 0;
    virtual QString projectTimelineEndReset() const = 0;
    virtual QString projectTimelineEndNotAfterStart() const = 0;
    virtual QString projectTimelineDurationTitle() const = 0;
    virtual QString projectTimelineSuggestedEnds() const = 0;
    virtual QString projectTimelineInfo() const = 0;
    virtual QString projectTimelineSetTo(const QString& preset) const = 0;
    virtual QString projectTimelineStartHelp() const = 0;
    virtual QString projectTimelineEndHelp() const = 0;
    virtual QString projectTimelineStartField() const = 0;
    virtual QString projectTimelineEndField() const = 0;

    // The task board: its title, first load, tabs, empty tab, card and the answers to a tick.
    virtual QString projectTasksTitle() const = 0;
    virtual QString projectTasksLoading() const = 0;
    virtual QString projectTasksAll() const = 0;
    virtual QString projectTasksOngoing() const = 0;
    virtual QString projectTasksCompleted() const = 0;
    virtual QString projectTasksEmptyTitle() const = 0;
    virtual QString projectTasksEmptyText() const = 0;
    virtual QString projectTasksSubTasks() const = 0;
    virtual QString projectTasksHigh() const = 0;
    virtual QString projectTasksLow() const = 0;
    virtual QString projectTasksDeadline() const = 0;
    // A deadline on a card; the add-task form's chosen deadline.
    virtual QString projectTasksCardDate(const QDate& date) const = 0;
    virtual QString projectTasksFormDate(const QDate& date) const = 0;
    virtual QString projectTasksUpdated(const QString& task) const = 0;
    virtual QString projectTasksFailed(const QString& task, const QString& reason) const = 0;
    virtual QString projectTasksSubTaskNotFound() const = 0;

    // The add-task form.
    virtual QString projectAddTaskTitle() const = 0;
    virtual QString projectAddTaskTitleSection() const = 0;
    virtual QString projectAddTaskTitleLabel() const = 0;
    virtual QString projectAddTaskDescriptionSection() const = 0;
    virtual QString projectAddTaskDescriptionLabel() const = 0;
    virtual QString projectAddTaskDeadlineSection() const = 0;
    virtual QString projectAddTaskSelectDeadline() const = 0;
    virtual QString projectAddTaskPrioritySection() const = 0;
    virtual QString projectAddTaskSubTask(int number) const = 0;
    virtual QString projectAddTaskRemoveSubTask(int number) const = 0;
    virtual QString projectAddTaskAddSubTask() const = 0;
    virtual QString projectAddTaskSave() const = 0;
    virtual QString projectAddTaskSaving() const = 0;
    virtual QString projectAddTaskCreated() const = 0;
    virtual QString projectAddTaskDeadlineDialog() const = 0;

    // The creation wizard's frame and its progress page.
    virtual QString projectCreateTitle() const = 0;
    virtual QString projectCreateSubtitle() const = 0;
    virtual QString projectCreateProgressTitle() const = 0;
    virtual QString projectCreateRunning() const = 0;
    virtual QString projectCreateInitializing() const = 0;
    virtual QString projectCreateSuccess() const = 0;
    virtual QString projectCreateProceed() const = 0;
    virtual QString projectCreateViewProject() const = 0;
    virtual QString projectCreateGoHome() const = 0;

    // The projects tab: its loader, the invitation to start a project (with the person's name), the
    // tabs and their refresh, and the toasts of a settings section's update.
    virtual QString projectScreenLoading() const = 0;
    virtual QString projectScreenNoProjectTitle() const = 0;
    virtual QString projectScreenNoProjectSubtitle(const QString& name) const = 0;
    virtual QString projectScreenStart() const = 0;
    virtual QString projectScreenTabsName() const = 0;
    virtual QString projectScreenTabPapers() const = 0;
    virtual QString projectScreenTabMilestones() const = 0;
    virtual QString projectScreenTabSettings() const = 0;
    virtual QString projectScreenRefresh() const = 0;
    virtual QString projectScreenUpdating() const = 0;
    virtual QString projectScreenUpdated() const = 0;
    virtual QString projectScreenUpdateFailed() const = 0;

    // The milestones tab: a step's status, details and links, the completion's confirmation, wait
    // dialog and toasts.
    virtual QString projectMilestoneCompleted() const = 0;
    virtual QString projectMilestoneOverdue() const = 0;
    virtual QString projectMilestoneDueIn(qint64 days) const = 0;
    virtual QString projectMilestoneStartDate() const = 0;
    virtual QString projectMilestoneEndDate() const = 0;
    virtual QString projectMilestoneOngoingTasks() const = 0;
    virtual QString projectMilestoneCompletedTasks() const = 0;
    virtual QString projectMilestoneSeeOngoing() const = 0;
    virtual QString projectMilestoneSeeAll() const = 0;
    virtual QString projectMilestoneMarkComplete() const = 0;
    virtual QString projectMilestoneConfirmTitle() const = 0;
    virtual QString projectMilestoneConfirmNoOngoing() const = 0;
    virtual QString projectMilestoneConfirmOngoing() const = 0;
    virtual QString projectMilestoneCancel() const = 0;
    virtual QString projectMilestoneConfirm() const = 0;
    virtual QString projectMilestoneCompleting() const = 0;
    virtual QString projectMilestoneCompleteDone() const = 0;
    virtual QString projectMilestoneCompleteFailed() const = 0;

    // The settings tab: each section's title and save button, the edit button (and its name, which
    // says the section) and the toast of a save that changed nothing.
    virtual QString projectSettingsSummary() const = 0;
    virtual QString projectSettingsSummarySave() const = 0;
    virtual QString projectSettingsObjectives() const = 0;
    virtual QString projectSettingsObjectivesSave() const = 0;
    virtual QString projectSettingsQuestions() const = 0;
    virtual QString projectSettingsQuestionsSave() const = 0;
    virtual QString projectSettingsEdit() const = 0;
    virtual QString projectSettingsEditName(const QString& section) const = 0;
    virtual QString projectSettingsNoChanges() const = 0;

protected:
    using TextTable::TextTable;
};

// The table in each language (project_texts_en.cpp, project_texts_fr.cpp).
std::unique_ptr<const ProjectTexts> englishProjectTexts();
std::unique_ptr<const ProjectTexts> frenchProjectTexts();

} // namespace velmora
