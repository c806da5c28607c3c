// The English texts of the projects: the timeline's durations and the setup steps.

#include "features/project/l10n/project_texts.h"

#include <QLocale>

#include <type_traits>

namespace velmora {

namespace {

// Supplies the English wording for the project screens: paper search and article view, timeline,
// setup steps, tasks, milestones and settings. Plain entries return a fixed literal, while those
// with parameters fill numbered placeholders at the call, and the timeline durations are joined
// from the private part helpers, which get singular or plural from plural(). The class adds no
// fields of its own, so its entries need no setup and can be called in any order. Callers reach it
// only as a const ProjectTexts through englishProjectTexts(); override and the static_assert below
// the class keep its entries in step with the base.
class ProjectTextsEn final : public ProjectTexts {
public:
    // The language code goes to the base class; no entry here reads it back. It has to stay the
    // code of the language the entries are written in.
    ProjectTextsEn() : ProjectTexts(QStringLiteral("en")) {}

    QString projectPapersListName() const override { return QStringLiteral("Papers"); }
    QString projectPapersEmptyTitle() const override
    {
        return QStringLiteral("No results yet \u2014 let's find the right papers");
    }
    // The two neighbouring literals are joined into one at compile time. The space before the
    // closing quote of the first is what keeps "high-quality" and "results" apart, so it must
    // survive any rewrapping.
    QString projectPapersEmptyLead() const override
    {
        // The hyphen of "high-quality" does not break.
        return QStringLiteral("We couldn't find papers for this search. Nerith can help you discover high\u2011quality "
                              "results fast.");
    }
    QString projectPapersNerithHeading() const override
    {
        return QStringLiteral("\u2728 Meet Nerith \u2014 AI assistance for scholars:");
    }
    QStringList projectPapersNerithPoints() const override
    {
        return {QStringLiteral("\u2022 Discover relevant, peer-reviewed papers instantly"),
                QStringLiteral("\u2022 Ask natural-language queries and refine results"),
                QStringLiteral("\u2022 Get concise summaries and key insights"),
                QStringLiteral("\u2022 Save and organize sources in your project")};
    }
    QStringList projectPapersTestimonials() const override
    {
        return {QStringLiteral("\"Found perfect papers in minutes.\""),
                QStringLiteral("\"Research felt easy and stress-free.\"")};
    }
    QString projectPapersTryNerith() const override { return QStringLiteral("Try Nerith"); }
    QString projectPapersClosing() const override
    {
        return QStringLiteral("Turn roadblocks into breakthroughs with Nerith.");
    }
    // Lower case because it reads on inside a sentence: placed after projectPapersRequestFind() it
    // gives "Find papers on my project".
    QString projectPapersRequestDefaultTitle() const override { return QStringLiteral("my project"); }
    // The trailing space is part of the text, so a title can be appended directly. Without it the
    // title "Malaria" would come out as "Find papers onMalaria".
    QString projectPapersRequestFind() const override { return QStringLiteral("Find papers on "); }
    // Ends in a colon with no space or line break after it, so whoever appends the questions has
    // to add the separator.
    QString projectPapersRequestQuestions() const override
    {
        return QStringLiteral("Ensure the papers collectively address these research questions:");
    }

    QString projectArticleTitle() const override { return QStringLiteral("Paper"); }
    QString projectArticleJournal() const override { return QStringLiteral("Journal"); }
    QString projectArticlePublished() const override { return QStringLiteral("Published"); }
    QString projectArticleNoJournal() const override { return QStringLiteral("Not specified"); }
    QString projectArticleNoDate() const override { return QStringLiteral("Unknown"); }
    QString projectArticleAbstract() const override { return QStringLiteral("Abstract"); }
    QString projectArticleReferences(int count) const override { return QStringLiteral("References (%1)").arg(count); }
    // Takes the number still hidden, not the total: with 25 references of which 5 are on screen,
    // the caller passes 20 and gets "Show 20 More References". The total belongs in
    // projectArticleReferences().
    QString projectArticleShowMoreReferences(int hidden) const override
    {
        return QStringLiteral("Show %1 More References").arg(hidden);
    }
    QString projectArticleShowLessReferences() const override { return QStringLiteral("Show Less References"); }
    QString projectArticleFullArticle() const override { return QStringLiteral("Full Article"); }

    // The duration entries cover the seven ways in which months, weeks and days can be present.
    // The caller has to pick the one whose parts are not zero, since a zero passed in is printed,
    // not dropped.
    QString projectTimelineDurationDays(int days) const override { return daysPart(days); }
    QString projectTimelineDurationWeeks(int weeks) const override { return weeksPart(weeks); }
    QString projectTimelineDurationWeeksDays(int weeks, int days) const override
    {
        // arg() with two strings fills both placeholders in one pass, the first string into %1 and
        // the second into %2, wherever they stand in the pattern. With weeks = 2 and days = 3 the
        // result is "2 weeks and 3 days".
        return QStringLiteral("%1 and %2").arg(weeksPart(weeks), daysPart(days));
    }
    QString projectTimelineDurationMonths(int months) const override { return monthsPart(months); }
    QString projectTimelineDurationMonthsDays(int months, int days) const override
    {
        return QStringLiteral("%1 and %2").arg(monthsPart(months), daysPart(days));
    }
    QString projectTimelineDurationMonthsWeeks(int months, int weeks) const override
    {
        return QStringLiteral("%1 and %2").arg(monthsPart(months), weeksPart(weeks));
    }
    // Larger units come first, joined by a comma and then by "and": 1, 2 and 3 give "1 month, 2
    // weeks and 3 days".
    QString projectTimelineDurationMonthsWeeksDays(int months, int weeks, int days) const override
    {
        return QStringLiteral("%1, %2 and %3").arg(monthsPart(months), weeksPart(weeks), daysPart(days));
    }

    QString projectTypeHeading() const override { return QStringLiteral("What type of project are you writing?"); }
    QString projectTypeHint() const override { return QStringLiteral("Choose the option that best describes your project."); }
    QString projectTypeInfo() const override
    {
        return QStringLiteral("Project type cannot be changed after selection. Choose carefully.");
    }
    QString projectTypePhdThesis() const override { return QStringLiteral("PhD Thesis"); }
    QString projectTypeMdThesis() const override { return QStringLiteral("MD Thesis"); }
    QString projectTypeMasterThesis() const override { return QStringLiteral("Master's Thesis"); }
    QString projectTypeUndergraduateProject() const override { return QStringLiteral("Undergraduate Project"); }
    QString projectTypeOther() const override { return QStringLiteral("Other"); }
    QString projectTypeChosen() const override { return QStringLiteral("Chosen"); }

    QString projectGeneralInfoHeading() const override { return QStringLiteral("Tell us more about your project."); }
    QString projectGeneralInfoHint() const override { return QStringLiteral("Fill the details below:"); }
    QString projectTitleLabel() const override { return QStringLiteral("Project Title"); }
    QString projectGeneralObjectiveLabel() const override { return QStringLiteral("General Objective"); }

    QString projectQuestionsHeading() const override { return QStringLiteral("Do you have any research questions?"); }
    QString projectQuestionsHint() const override { return QStringLiteral("Enter your questions below:"); }
    // The number is printed as passed, so the caller counts from one: 1 gives "Question #1", while
    // a zero-based index would give "Question #0" for the first row.
    QString projectQuestionLabel(int number) const override { return QStringLiteral("Question #%1").arg(number); }
    // Needs the same number as projectQuestionLabel() for the row; with it, the remove buttons of
    // several rows have different names.
    QString projectQuestionRemove(int number) const override { return QStringLiteral("Remove question #%1").arg(number); }
    QString projectQuestionAdd() const override { return QStringLiteral("Add Question"); }
    QString projectQuestionsAskAi() const override
    {
        return QStringLiteral("Need help? Let our AI suggest some questions for your project.");
    }

    // The objective entries mirror those of the questions but are whole sentences of their own.
    // French needs "une question" against "un objectif", so one shared pattern with the noun
    // filled in would not work.
    QString projectObjectivesHeading() const override { return QStringLiteral("Do you have any research objectives?"); }
    QString projectObjectivesHint() const override { return QStringLiteral("Enter your objectives below:"); }
    QString projectObjectiveLabel(int number) const override { return QStringLiteral("Objective #%1").arg(number); }
    QString projectObjectiveRemove(int number) const override { return QStringLiteral("Remove objective #%1").arg(number); }
    QString projectObjectiveAdd() const override { return QStringLiteral("Add Objective"); }
    QString projectObjectivesAskAi() const override
    {
        return QStringLiteral("Need help? Let our AI suggest some objectives for your project.");
    }

    QString projectSuggestionTaken() const override { return QStringLiteral("Already in your list"); }
    QString projectSuggestionTake() const override { return QStringLiteral("Add to your list"); }

    // Preset labels are fixed texts with the number written in, not built by weeksPart(), and they
    // differ in case: "1 Week" here, "1 week" in a duration. Nothing in this class computes dates,
    // so a preset of another length needs a new label as well as new date logic.
    QString projectTimelinePresetWeek() const override { return QStringLiteral("1 Week"); }
    QString projectTimelinePresetTwoWeeks() const override { return QStringLiteral("2 Weeks"); }
    QString projectTimelinePresetMonth() const override { return QStringLiteral("1 Month"); }
    QString projectTimelinePresetThreeMonths() const override { return QStringLiteral("3 Months"); }
    QString projectTimelinePresetSixMonths() const override { return QStringLiteral("6 Months"); }
    QString projectTimelinePresetYear() const override { return QStringLiteral("1 Year"); }
    QString projectTimelineTitle() const override { return QStringLiteral("Project Timeline"); }
    QString projectTimelineSubtitle() const override { return QStringLiteral("Set your project duration"); }
    QString projectTimelineIntro() const override { return QStringLiteral("Define your project's start and completion dates for better planning and tracking. Choose from quick presets or select custom dates."); }
    QString projectTimelineQuickPresets() const override { return QStringLiteral("Quick Presets"); }
    QString projectTimelineStartDate() const override { return QStringLiteral("Start Date"); }
    QString projectTimelineEndDate() const override { return QStringLiteral("End Date"); }
    QString projectTimelineTapToSelect() const override { return QStringLiteral("Tap to select date"); }
    QString projectTimelineStartFirst() const override { return QStringLiteral("Select start date first"); }
    // The date arrives as finished text, unlike in the task entries, which format a QDate
    // themselves. "Start Date" and "March 5, 2025" give "Start Date selected as March 5, 2025".
    QString projectTimelineCardSelected(const QString& label, const QString& date) const override
    {
        return QStringLiteral("%1 selected as %2").arg(label, date);
    }
    QString projectTimelineCardDisabled(const QString& label) const override
    {
        return QStringLiteral("%1 disabled, select start date first").arg(label);
    }
    QString projectTimelineCardTapToSelect(const QString& label) const override
    {
        return QStringLiteral("%1 tap to select").arg(label);
    }
    QString projectTimelineEndReset() const override { return QStringLiteral("End date was reset as it was before the new start date"); }
    // The wording is strict: an end on the start day itself is not "after" it. The comparison is
    // made by the caller and has to agree with this sentence.
    QString projectTimelineEndNotAfterStart() const override { return QStringLiteral("End date must be after the start date"); }
    QString projectTimelineDurationTitle() const override { return QStringLiteral("Project Duration"); }
    QString projectTimelineSuggestedEnds() const override { return QStringLiteral("Suggested End Dates"); }
    QString projectTimelineInfo() const override { return QStringLiteral("Project timeline helps with planning and tracking progress. You can always adjust dates if needed during the project."); }
    QString projectTimelineSetTo(const QString& preset) const override
    {
        return QStringLiteral("Timeline set to %1").arg(preset);
    }
    QString projectTimelineStartHelp() const override { return QStringLiteral("Choose when your project begins"); }
    QString projectTimelineEndHelp() const override { return QStringLiteral("Choose your target completion date"); }
    QString projectTimelineStartField() const override { return QStringLiteral("Select Start Date"); }
    QString projectTimelineEndField() const override { return QStringLiteral("Select End Date"); }
    QString projectTasksTitle() const override { return QStringLiteral("Tasks"); }
    QString projectTasksLoading() const override { return QStringLiteral("Loading tasks."); }
    QString projectTasksAll() const override { return QStringLiteral("All"); }
    QString projectTasksOngoing() const override { return QStringLiteral("Ongoing"); }
    QString projectTasksCompleted() const override { return QStringLiteral("Completed"); }
    QString projectTasksEmptyTitle() const override { return QStringLiteral("No Tasks Available"); }
    QString projectTasksEmptyText() const override
    {
        return QStringLiteral("You haven't added any tasks yet. Start by creating a new task to track your progress.");
    }
    QString projectTasksSubTasks() const override { return QStringLiteral("Sub-Tasks"); }
    QString projectTasksHigh() const override { return QStringLiteral("High"); }
    QString projectTasksLow() const override { return QStringLiteral("Low"); }
    QString projectTasksDeadline() const override { return QStringLiteral("Deadline: "); }
    // Formats with an explicit English locale instead of the default one, so the month name stays
    // English even where the system runs in another language.
    QString projectTasksCardDate(const QDate& date) const override
    {
        return QLocale(QLocale::English).toString(date, QStringLiteral("MMMM, d yyyy"));
    }
    QString projectTasksFormDate(const QDate& date) const override
    {
        // MMMM is the full month name and d the day without a leading zero, so 5 March 2025
        // becomes "March 5, 2025".
        return QLocale(QLocale::English).toString(date, QStringLiteral("MMMM d, yyyy"));
    }
    // Plain joining, with the space at the start of the literal as the separator: "Draft" gives
    // "Draft updated successfully!". No placeholder is filled, so a percent sign in the task's
    // name is left alone.
    QString projectTasksUpdated(const QString& task) const override { return task + QStringLiteral(" updated successfully!"); }
    QString projectTasksFailed(const QString& task, const QString& reason) const override
    {
        // Both values have to go in through one arg() call. With chained calls a task named "Plan
        // %2" would have its own %2 replaced by the reason; in one pass it stays as typed.
        return QStringLiteral("Failed to process \"%1\": %2").arg(task, reason);
    }
    // A full sentence of its own. Passing it to projectTasksFailed() as the reason would say
    // "Failed to process" twice.
    QString projectTasksSubTaskNotFound() const override { return QStringLiteral("Failed to process subtask: Subtask not found."); }
    QString projectAddTaskTitle() const override { return QStringLiteral("Add Task"); }
    QString projectAddTaskTitleSection() const override { return QStringLiteral("Task Title"); }
    QString projectAddTaskTitleLabel() const override { return QStringLiteral("Enter Task Title"); }
    QString projectAddTaskDescriptionSection() const override { return QStringLiteral("Task Description"); }
    QString projectAddTaskDescriptionLabel() const override { return QStringLiteral("Enter Task Description"); }
    QString projectAddTaskDeadlineSection() const override { return QStringLiteral("Task Deadline"); }
    QString projectAddTaskSelectDeadline() const override { return QStringLiteral("Select Deadline"); }
    QString projectAddTaskPrioritySection() const override { return QStringLiteral("Task Priority"); }
    QString projectAddTaskSubTask(int number) const override { return QStringLiteral("Sub-Task #%1").arg(number); }
    QString projectAddTaskRemoveSubTask(int number) const override { return QStringLiteral("Remove Sub-Task #%1").arg(number); }
    QString projectAddTaskAddSubTask() const override { return QStringLiteral("Add Sub-Task"); }
    // Same words as projectAddTaskTitle(), yet a separate entry: French says "Ajouter une tâche"
    // for the title and "Ajouter la tâche" here.
    QString projectAddTaskSave() const override { return QStringLiteral("Add Task"); }
    QString projectAddTaskSaving() const override { return QStringLiteral("Saving Task"); }
    QString projectAddTaskCreated() const override { return QStringLiteral("Task created successfully!"); }
    QString projectAddTaskDeadlineDialog() const override { return QStringLiteral("Select Task Deadline"); }
    QString projectCreateTitle() const override { return QStringLiteral("Create Your Project"); }
    QString projectCreateSubtitle() const override { return QStringLiteral("Provide the necessary details to set up your project"); }
    QString projectCreateProgressTitle() const override { return QStringLiteral("Creating Your Research Project"); }
    QString projectCreateRunning() const override { return QStringLiteral("Setting up your research project with the provided details. Please wait..."); }
    QString projectCreateInitializing() const override { return QStringLiteral("Initializing project setup..."); }
    // The emoji is written directly, so the source has to be compiled as UTF-8. In a QString it
    // takes two UTF-16 units, which matters to code that cuts or counts the text by index.
    QString projectCreateSuccess() const override { return QStringLiteral("🎉 Congratulations! Your research project has been successfully created and is ready for you to begin your academic journey."); }
    QString projectCreateProceed() const override { return QStringLiteral("How would you like to proceed?"); }
    QString projectCreateViewProject() const override { return QStringLiteral("View Project"); }
    QString projectCreateGoHome() const override { return QStringLiteral("Go to Home"); }

    QString projectScreenLoading() const override { return QStringLiteral("Loading your project details."); }
    QString projectScreenNoProjectTitle() const override { return QStringLiteral("No Project at the moment"); }
    // The name is inserted as given. An empty one is not replaced here, so the caller needs a
    // fallback of its own to avoid a gap after "Hi".
    QString projectScreenNoProjectSubtitle(const QString& name) const override
    {
        return QStringLiteral("Hi %1, we will love to help you get started with your research").arg(name);
    }
    QString projectScreenStart() const override { return QStringLiteral("Start a New Project"); }
    QString projectScreenTabsName() const override { return QStringLiteral("Project sections"); }
    QString projectScreenTabPapers() const override { return QStringLiteral("Papers"); }
    QString projectScreenTabMilestones() const override { return QStringLiteral("Milestones"); }
    QString projectScreenTabSettings() const override { return QStringLiteral("Settings"); }
    QString projectScreenRefresh() const override { return QStringLiteral("Refresh the project"); }
    QString projectScreenUpdating() const override { return QStringLiteral("Updating project..."); }
    QString projectScreenUpdated() const override { return QStringLiteral("Project updated successfully!"); }
    QString projectScreenUpdateFailed() const override
    {
        return QStringLiteral("Failed to update the project. Please try again");
    }

    // Not shared with projectTasksCompleted(), though the English is the same: French has
    // "Terminé" for a milestone and "Terminées" for tasks.
    QString projectMilestoneCompleted() const override { return QStringLiteral("Completed"); }
    QString projectMilestoneOverdue() const override { return QStringLiteral("Overdue"); }
    // qint64 is what QDate::daysTo() returns, so a day difference can be passed without narrowing.
    // Dates already past have projectMilestoneOverdue(); a negative count would be printed with
    // its minus sign.
    QString projectMilestoneDueIn(qint64 days) const override
    {
        return QStringLiteral("Due in %1 days").arg(days);
    }
    QString projectMilestoneStartDate() const override { return QStringLiteral("Start Date"); }
    QString projectMilestoneEndDate() const override { return QStringLiteral("End Date"); }
    QString projectMilestoneOngoingTasks() const override { return QStringLiteral("Ongoing Tasks"); }
    QString projectMilestoneCompletedTasks() const override { return QStringLiteral("Completed Tasks"); }
    QString projectMilestoneSeeOngoing() const override { return QStringLiteral("See Ongoing Tasks"); }
    QString projectMilestoneSeeAll() const override { return QStringLiteral("See all Tasks"); }
    QString projectMilestoneMarkComplete() const override { return QStringLiteral("Mark as Complete"); }
    QString projectMilestoneConfirmTitle() const override { return QStringLiteral("Mark Milestone as Complete"); }
    QString projectMilestoneConfirmNoOngoing() const override
    {
        return QStringLiteral("Are you sure you want to mark this milestone as complete?");
    }
    QString projectMilestoneConfirmOngoing() const override
    {
        return QStringLiteral("This will mark all ongoing tasks as complete. Are you sure?");
    }
    QString projectMilestoneCancel() const override { return QStringLiteral("Cancel"); }
    QString projectMilestoneConfirm() const override { return QStringLiteral("Yes, Complete"); }
    QString projectMilestoneCompleting() const override { return QStringLiteral("Completing milestone"); }
    QString projectMilestoneCompleteDone() const override { return QStringLiteral("Milestone marked as complete!"); }
    QString projectMilestoneCompleteFailed() const override
    {
        return QStringLiteral("Could not mark the milestone as complete.");
    }

    QString projectSettingsSummary() const override { return QStringLiteral("Summary"); }
    QString projectSettingsSummarySave() const override { return QStringLiteral("Update Summary"); }
    QString projectSettingsObjectives() const override { return QStringLiteral("Specific Objectives"); }
    QString projectSettingsObjectivesSave() const override { return QStringLiteral("Update Objectives"); }
    QString projectSettingsQuestions() const override { return QStringLiteral("Research Questions"); }
    QString projectSettingsQuestionsSave() const override { return QStringLiteral("Update Questions"); }
    QString projectSettingsEdit() const override { return QStringLiteral("Edit"); }
    // Combines the action with a section heading, so "Research Questions" gives "Edit: Research
    // Questions". The plain projectSettingsEdit() would read the same for each section.
    QString projectSettingsEditName(const QString& section) const override
    {
        return QStringLiteral("Edit: %1").arg(section);
    }
    QString projectSettingsNoChanges() const override { return QStringLiteral("No changes detected!"); }

private:
    // Builds number and noun as one piece, for use alone or inside a joined duration: 1 gives "1
    // month", 3 gives "3 months".
    QString monthsPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("month"), QStringLiteral("months"));
        // The number is turned into a string first because the arg() overload that fills several
        // placeholders at once takes only strings. QString::number() adds no digit grouping.
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    QString weeksPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("week"), QStringLiteral("weeks"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    QString daysPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("day"), QStringLiteral("days"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
};

// A class that leaves a pure virtual function unimplemented is abstract, so a new entry in
// ProjectTexts that is missing here stops the build with this message. The check needs the
// complete class and therefore stands after it. It sees only missing entries, not a wrong text.
static_assert(!std::is_abstract_v<ProjectTextsEn>, "the English table misses an entry of ProjectTexts");

} // namespace

// Hands out a new table on each call, owned by the caller. The class is local to this file, so
// this function, which stands outside the unnamed namespace, is how other code gets at it.
std::unique_ptr<const ProjectTexts> englishProjectTexts()
{
    // The result becomes a pointer to the const base, so the object is later deleted through
    // ProjectTexts, which therefore needs a virtual destructor.
    return std::make_unique<ProjectTextsEn>();
}

} // namespace velmora
