// The French texts of the projects: the timeline's durations and the setup steps.

#include "features/project/l10n/project_texts.h"

#include <QLocale>

#include <type_traits>

namespace velmora {

namespace {

class ProjectTextsFr final : public ProjectTexts {
public:
    // The code has to match the language of the entries below, which do not look at it themselves;
    // it is only passed on to the base class.
    ProjectTextsFr() : ProjectTexts(QStringLiteral("fr")) {}

    QString projectPapersListName() const override { return QStringLiteral("Articles"); }
    QString projectPapersEmptyTitle() const override
    {
        // Accented letters are written directly while the dash is an escape, so the source has to
        // be compiled as UTF-8 for these texts to come out right.
        return QStringLiteral("Pas encore de résultats \u2014 trouvons les bons articles");
    }
    // The text is split over two literals that the compiler joins. The space after "à" at the end
    // of the first half separates it from "découvrir".
    QString projectPapersEmptyLead() const override
    {
        return QStringLiteral("Nous n'avons pas trouvé d'articles pour cette recherche. Nerith peut vous aider à "
                              "découvrir rapidement des résultats de haute qualité.");
    }
    QString projectPapersNerithHeading() const override
    {
        return QStringLiteral("\u2728 Découvrez Nerith \u2014 Assistance IA pour chercheurs\u00a0:");
    }
    QStringList projectPapersNerithPoints() const override
    {
        return {QStringLiteral("\u2022 Découvrez instantanément des articles pertinents et évalués par des pairs"),
                QStringLiteral("\u2022 Posez des questions en langage naturel et affinez les résultats"),
                QStringLiteral("\u2022 Obtenez des résumés concis et des aperçus clés"),
                QStringLiteral("\u2022 Enregistrez et organisez vos sources dans votre projet")};
    }
    QStringList projectPapersTestimonials() const override
    {
        return {QStringLiteral("\"J'ai trouvé des articles parfaits en quelques minutes.\""),
                QStringLiteral("\"La recherche était facile et sans stress.\"")};
    }
    QString projectPapersTryNerith() const override { return QStringLiteral("Essayer Nerith"); }
    QString projectPapersClosing() const override
    {
        return QStringLiteral("Transformez les obstacles en percées avec Nerith.");
    }
    // Starts in lower case since it continues a sentence: after projectPapersRequestFind() it
    // reads "Trouvez des articles sur mon projet".
    QString projectPapersRequestDefaultTitle() const override { return QStringLiteral("mon projet"); }
    // Keeps its trailing space, because a title is meant to follow and nothing in this table adds
    // a separator.
    QString projectPapersRequestFind() const override { return QStringLiteral("Trouvez des articles sur "); }
    // The no-break space before the colon goes out with the request too. Replacing it by a plain
    // one changes the message that is sent, not just its look.
    QString projectPapersRequestQuestions() const override
    {
        // Sent to the assistant as the server expects it, not shown here.
        return QStringLiteral("Assurez-vous que les articles répondent collectivement à ces questions de "
                              "recherche\u00a0:");
    }

    QString projectArticleTitle() const override { return QStringLiteral("Article"); }
    QString projectArticleJournal() const override { return QStringLiteral("Revue"); }
    QString projectArticlePublished() const override { return QStringLiteral("Publication"); }
    // Feminine, to agree with "Revue", the label from projectArticleJournal(). If that label
    // becomes a masculine noun, this ending has to change too.
    QString projectArticleNoJournal() const override { return QStringLiteral("Non précisée"); }
    QString projectArticleNoDate() const override { return QStringLiteral("Inconnue"); }
    QString projectArticleAbstract() const override { return QStringLiteral("Résumé"); }
    QString projectArticleReferences(int count) const override { return QStringLiteral("Références (%1)").arg(count); }
    // Takes the number still hidden, and the noun follows it: 1 gives "Afficher 1 référence de
    // plus", 8 gives "Afficher 8 références de plus".
    QString projectArticleShowMoreReferences(int hidden) const override
    {
        // %1 is the number and %2 the noun form chosen by plural(). Both are filled in one arg()
        // call, which takes strings only, hence QString::number().
        return QStringLiteral("Afficher %1 %2 de plus")
            .arg(QString::number(hidden), plural(hidden, QStringLiteral("référence"), QStringLiteral("références")));
    }
    QString projectArticleShowLessReferences() const override { return QStringLiteral("Afficher moins de références"); }
    QString projectArticleFullArticle() const override { return QStringLiteral("Article complet"); }

    // The duration entries take parts already split by the caller; nothing here turns seven days
    // into a week. 7 gives "7 jours", while one week has to come in through
    // projectTimelineDurationWeeks().
    QString projectTimelineDurationDays(int days) const override { return daysPart(days); }
    QString projectTimelineDurationWeeks(int weeks) const override { return weeksPart(weeks); }
    QString projectTimelineDurationWeeksDays(int weeks, int days) const override
    {
        return QStringLiteral("%1 et %2").arg(weeksPart(weeks), daysPart(days));
    }
    QString projectTimelineDurationMonths(int months) const override { return monthsPart(months); }
    QString projectTimelineDurationMonthsDays(int months, int days) const override
    {
        return QStringLiteral("%1 et %2").arg(monthsPart(months), daysPart(days));
    }
    QString projectTimelineDurationMonthsWeeks(int months, int weeks) const override
    {
        return QStringLiteral("%1 et %2").arg(monthsPart(months), weeksPart(weeks));
    }
    // The comma stands only between the first two parts, and "et" links the last: 1, 2 and 3 give
    // "1 mois, 2 semaines et 3 jours".
    QString projectTimelineDurationMonthsWeeksDays(int months, int weeks, int days) const override
    {
        return QStringLiteral("%1, %2 et %3").arg(monthsPart(months), weeksPart(weeks), daysPart(days));
    }

    QString projectTypeHeading() const override { return QStringLiteral("Quel type de projet écrivez-vous\u00a0?"); }
    QString projectTypeHint() const override
    {
        return QStringLiteral("Choisissez l'option qui décrit le mieux votre projet.");
    }
    QString projectTypeInfo() const override
    {
        // The sentence tells the user that the choice is final. Nothing in this class enforces
        // that, so the text has to follow the rule if the rule changes.
        return QStringLiteral("Le type de projet ne peut pas être modifié après la sélection. Choisissez avec soin.");
    }
    QString projectTypePhdThesis() const override { return QStringLiteral("Thèse de Doctorat"); }
    QString projectTypeMdThesis() const override { return QStringLiteral("Thèse de Médecine"); }
    QString projectTypeMasterThesis() const override { return QStringLiteral("Mémoire de Master"); }
    QString projectTypeUndergraduateProject() const override { return QStringLiteral("Projet de Licence"); }
    QString projectTypeOther() const override { return QStringLiteral("Autre"); }
    QString projectTypeChosen() const override { return QStringLiteral("Choisi"); }

    QString projectGeneralInfoHeading() const override { return QStringLiteral("Parlez-nous de votre projet."); }
    QString projectGeneralInfoHint() const override { return QStringLiteral("Remplissez les détails ci-dessous\u00a0:"); }
    QString projectTitleLabel() const override { return QStringLiteral("Titre du projet"); }
    QString projectGeneralObjectiveLabel() const override { return QStringLiteral("Objectif général"); }

    QString projectQuestionsHeading() const override { return QStringLiteral("Avez-vous des questions de recherche\u00a0?"); }
    QString projectQuestionsHint() const override { return QStringLiteral("Entrez vos questions ci-dessous\u00a0:"); }
    // The numbering is the caller's: the value is printed as it comes, so the first row passes 1
    // to get "Question n°1".
    QString projectQuestionLabel(int number) const override { return QStringLiteral("Question n°%1").arg(number); }
    // The article is part of the pattern, "la question" here against "l'objectif" in
    // projectObjectiveRemove(), so the noun cannot simply become a parameter.
    QString projectQuestionRemove(int number) const override
    {
        return QStringLiteral("Supprimer la question n°%1").arg(number);
    }
    QString projectQuestionAdd() const override { return QStringLiteral("Ajouter une question"); }
    QString projectQuestionsAskAi() const override
    {
        return QStringLiteral("Besoin d'aide\u00a0? Laissez notre IA vous suggérer des questions pour votre projet.");
    }

    QString projectObjectivesHeading() const override { return QStringLiteral("Avez-vous des objectifs de recherche\u00a0?"); }
    QString projectObjectivesHint() const override { return QStringLiteral("Entrez vos objectifs ci-dessous\u00a0:"); }
    QString projectObjectiveLabel(int number) const override { return QStringLiteral("Objectif n°%1").arg(number); }
    QString projectObjectiveRemove(int number) const override
    {
        return QStringLiteral("Supprimer l'objectif n°%1").arg(number);
    }
    QString projectObjectiveAdd() const override { return QStringLiteral("Ajouter un objectif"); }
    QString projectObjectivesAskAi() const override
    {
        return QStringLiteral("Besoin d'aide\u00a0? Laissez notre IA vous suggérer des objectifs pour votre projet.");
    }

    // Speaks of a list only, without naming questions or objectives, so it serves suggestions of
    // either kind.
    QString projectSuggestionTaken() const override { return QStringLiteral("Déjà dans votre liste"); }
    QString projectSuggestionTake() const override { return QStringLiteral("Ajouter à votre liste"); }

    // Capitalised labels with the number written in, separate from the lower-case "1 semaine" that
    // weeksPart() gives for a duration. They must name the same lengths as the English presets,
    // since the entry, not the language, stands for the preset.
    QString projectTimelinePresetWeek() const override { return QStringLiteral("1 Semaine"); }
    QString projectTimelinePresetTwoWeeks() const override { return QStringLiteral("2 Semaines"); }
    QString projectTimelinePresetMonth() const override { return QStringLiteral("1 Mois"); }
    QString projectTimelinePresetThreeMonths() const override { return QStringLiteral("3 Mois"); }
    QString projectTimelinePresetSixMonths() const override { return QStringLiteral("6 Mois"); }
    QString projectTimelinePresetYear() const override { return QStringLiteral("1 An"); }
    QString projectTimelineTitle() const override { return QStringLiteral("Calendrier du projet"); }
    QString projectTimelineSubtitle() const override { return QStringLiteral("Définissez la durée de votre projet"); }
    QString projectTimelineIntro() const override { return QStringLiteral("Définissez les dates de début et de fin de votre projet pour une meilleure planification et un meilleur suivi. Choisissez parmi les préréglages rapides ou sélectionnez des dates personnalisées."); }
    QString projectTimelineQuickPresets() const override { return QStringLiteral("Préréglages rapides"); }
    QString projectTimelineStartDate() const override { return QStringLiteral("Date de début"); }
    QString projectTimelineEndDate() const override { return QStringLiteral("Date de fin"); }
    QString projectTimelineTapToSelect() const override { return QStringLiteral("Appuyez pour sélectionner la date"); }
    QString projectTimelineStartFirst() const override { return QStringLiteral("Sélectionnez d'abord la date de début"); }
    // "sélectionnée" is feminine because the labels it fits, "Date de début" and "Date de fin",
    // are feminine. A label of another gender would need its own pattern. The date comes in as
    // finished text.
    QString projectTimelineCardSelected(const QString& label, const QString& date) const override
    {
        return QStringLiteral("%1 sélectionnée comme %2").arg(label, date);
    }
    QString projectTimelineCardDisabled(const QString& label) const override
    {
        return QStringLiteral("%1 désactivé, sélectionnez d'abord la date de début").arg(label);
    }
    QString projectTimelineCardTapToSelect(const QString& label) const override
    {
        return QStringLiteral("%1 appuyez pour sélectionner").arg(label);
    }
    // Reports a change already made, after a new start date passed the end.
    // projectTimelineEndNotAfterStart() instead turns down an end date and asks for a later one.
    QString projectTimelineEndReset() const override { return QStringLiteral("La date de fin a été réinitialisée car elle était antérieure à la nouvelle date de début"); }
    QString projectTimelineEndNotAfterStart() const override { return QStringLiteral("La date de fin doit être postérieure à la date de début"); }
    QString projectTimelineDurationTitle() const override { return QStringLiteral("Durée du projet"); }
    QString projectTimelineSuggestedEnds() const override { return QStringLiteral("Dates de fin suggérées"); }
    QString projectTimelineInfo() const override { return QStringLiteral("Le calendrier du projet aide à planifier et à suivre la progression. Vous pouvez toujours ajuster les dates si nécessaire pendant le projet."); }
    QString projectTimelineSetTo(const QString& preset) const override
    {
        // The preset's label goes in unchanged: "3 Mois" gives "Calendrier défini sur 3 Mois".
        return QStringLiteral("Calendrier défini sur %1").arg(preset);
    }
    QString projectTimelineStartHelp() const override { return QStringLiteral("Choisissez quand commence votre projet"); }
    QString projectTimelineEndHelp() const override { return QStringLiteral("Choisissez votre date cible d'achèvement"); }
    QString projectTimelineStartField() const override { return QStringLiteral("Sélectionner la date de début"); }
    QString projectTimelineEndField() const override { return QStringLiteral("Sélectionner la date de fin"); }
    QString projectTasksTitle() const override { return QStringLiteral("Tâches"); }
    QString projectTasksLoading() const override { return QStringLiteral("Chargement des tâches."); }
    // "Toutes" and, below, "Terminées" are feminine plural because they stand for "tâches". They
    // cannot be reused for projects or milestones, which are masculine in French.
    QString projectTasksAll() const override { return QStringLiteral("Toutes"); }
    QString projectTasksOngoing() const override { return QStringLiteral("En cours"); }
    QString projectTasksCompleted() const override { return QStringLiteral("Terminées"); }
    QString projectTasksEmptyTitle() const override { return QStringLiteral("Aucune tâche disponible"); }
    QString projectTasksEmptyText() const override
    {
        return QStringLiteral("Vous n'avez pas encore ajouté de tâches. Commencez par créer une nouvelle tâche pour suivre "
                              "votre progression.");
    }
    QString projectTasksSubTasks() const override { return QStringLiteral("Sous-tâches"); }
    // Feminine, as is "Basse" below, to agree with "priorité", the noun used in
    // projectAddTaskPrioritySection().
    QString projectTasksHigh() const override { return QStringLiteral("Haute"); }
    QString projectTasksLow() const override { return QStringLiteral("Basse"); }
    // Two different spaces: the no-break one ties the colon to the word, the plain one after it
    // separates the date that follows.
    QString projectTasksDeadline() const override { return QStringLiteral("Échéance\u00a0: "); }
    QString projectTasksCardDate(const QDate& date) const override
    {
        // The locale is named outright, so the month is French whatever the system language. The
        // day comes first and no comma is used: 5 March 2025 gives "5 mars 2025".
        return QLocale(QLocale::French).toString(date, QStringLiteral("d MMMM yyyy"));
    }
    // French writes both dates alike, but the English table has a different pattern for each, so
    // the two entries stay separate.
    QString projectTasksFormDate(const QDate& date) const override
    {
        return QLocale(QLocale::French).toString(date, QStringLiteral("d MMMM yyyy"));
    }
    QString projectTasksUpdated(const QString& task) const override
    {
        return task + QStringLiteral(" mis à jour avec succès\u00a0!");
    }
    QString projectTasksFailed(const QString& task, const QString& reason) const override
    {
        // One arg() call fills both values, so a task named "Étape %2" keeps its text. Chained
        // calls would put the reason into the name as well.
        return QStringLiteral("Échec du traitement de \"%1\"\u00a0: %2").arg(task, reason);
    }
    // Already contains the opening words of projectTasksFailed() and is worded to stand alone, not
    // to be passed there as a reason.
    QString projectTasksSubTaskNotFound() const override
    {
        return QStringLiteral("Échec du traitement de la sous-tâche\u00a0: Sous-tâche introuvable.");
    }
    QString projectAddTaskTitle() const override { return QStringLiteral("Ajouter une tâche"); }
    QString projectAddTaskTitleSection() const override { return QStringLiteral("Titre de la tâche"); }
    QString projectAddTaskTitleLabel() const override { return QStringLiteral("Entrer le titre de la tâche"); }
    QString projectAddTaskDescriptionSection() const override { return QStringLiteral("Description de la tâche"); }
    QString projectAddTaskDescriptionLabel() const override { return QStringLiteral("Entrer la description de la tâche"); }
    QString projectAddTaskDeadlineSection() const override { return QStringLiteral("Date limite de la tâche"); }
    QString projectAddTaskSelectDeadline() const override { return QStringLiteral("Sélectionner une date limite"); }
    QString projectAddTaskPrioritySection() const override { return QStringLiteral("Priorité de la tâche"); }
    QString projectAddTaskSubTask(int number) const override { return QStringLiteral("Sous-tâche #%1").arg(number); }
    QString projectAddTaskRemoveSubTask(int number) const override
    {
        return QStringLiteral("Supprimer la sous-tâche #%1").arg(number);
    }
    QString projectAddTaskAddSubTask() const override { return QStringLiteral("Ajouter une sous-tâche"); }
    // "la tâche" means the one being entered, against "une tâche" in projectAddTaskTitle().
    // English uses the same words for both.
    QString projectAddTaskSave() const override { return QStringLiteral("Ajouter la tâche"); }
    QString projectAddTaskSaving() const override { return QStringLiteral("Enregistrement de la tâche"); }
    QString projectAddTaskCreated() const override { return QStringLiteral("Tâche créée avec succès\u00a0!"); }
    QString projectAddTaskDeadlineDialog() const override
    {
        return QStringLiteral("Sélectionner la date limite de la tâche");
    }
    QString projectCreateTitle() const override { return QStringLiteral("Créer votre projet"); }
    QString projectCreateSubtitle() const override { return QStringLiteral("Fournissez les détails nécessaires pour configurer votre projet"); }
    QString projectCreateProgressTitle() const override { return QStringLiteral("Création de votre projet de recherche"); }
    QString projectCreateRunning() const override { return QStringLiteral("Configuration de votre projet de recherche avec les détails fournis. Veuillez patienter..."); }
    QString projectCreateInitializing() const override { return QStringLiteral("Initialisation de la configuration du projet..."); }
    QString projectCreateSuccess() const override { return QStringLiteral("🎉 Félicitations\u00a0! Votre projet de recherche a été créé avec succès et est prêt pour que vous commenciez votre parcours académique."); }
    QString projectCreateProceed() const override { return QStringLiteral("Comment souhaitez-vous procéder\u00a0?"); }
    QString projectCreateViewProject() const override { return QStringLiteral("Voir le projet"); }
    QString projectCreateGoHome() const override { return QStringLiteral("Aller à l'accueil"); }

    QString projectScreenLoading() const override { return QStringLiteral("Chargement des détails de votre projet."); }
    QString projectScreenNoProjectTitle() const override { return QStringLiteral("Pas de projet pour le moment"); }
    QString projectScreenNoProjectSubtitle(const QString& name) const override
    {
        return QStringLiteral("Bonjour %1, nous aimerions vous aider à démarrer votre recherche").arg(name);
    }
    QString projectScreenStart() const override { return QStringLiteral("Commencer un nouveau projet"); }
    QString projectScreenTabsName() const override { return QStringLiteral("Sections du projet"); }
    QString projectScreenTabPapers() const override { return QStringLiteral("Articles"); }
    QString projectScreenTabMilestones() const override { return QStringLiteral("Jalons"); }
    QString projectScreenTabSettings() const override { return QStringLiteral("Paramètres"); }
    QString projectScreenRefresh() const override { return QStringLiteral("Actualiser le projet"); }
    QString projectScreenUpdating() const override { return QStringLiteral("Mise à jour du projet..."); }
    QString projectScreenUpdated() const override { return QStringLiteral("Projet mis à jour avec succès\u00a0!"); }
    QString projectScreenUpdateFailed() const override
    {
        return QStringLiteral("Échec de la mise à jour du projet. Veuillez réessayer");
    }

    // Masculine singular for "jalon", where the task entry has "Terminées"; the English word is
    // the same for both.
    QString projectMilestoneCompleted() const override { return QStringLiteral("Terminé"); }
    QString projectMilestoneOverdue() const override { return QStringLiteral("En retard"); }
    QString projectMilestoneDueIn(qint64 days) const override
    {
        return QStringLiteral("Dû dans %1 jours").arg(days);
    }
    QString projectMilestoneStartDate() const override { return QStringLiteral("Date de début"); }
    QString projectMilestoneEndDate() const override { return QStringLiteral("Date de fin"); }
    QString projectMilestoneOngoingTasks() const override { return QStringLiteral("Tâches en cours"); }
    QString projectMilestoneCompletedTasks() const override { return QStringLiteral("Tâches terminées"); }
    QString projectMilestoneSeeOngoing() const override { return QStringLiteral("Voir les tâches en cours"); }
    QString projectMilestoneSeeAll() const override { return QStringLiteral("Voir toutes les tâches"); }
    QString projectMilestoneMarkComplete() const override { return QStringLiteral("Marquer comme terminé"); }
    QString projectMilestoneConfirmTitle() const override { return QStringLiteral("Marquer le jalon comme terminé"); }
    QString projectMilestoneConfirmNoOngoing() const override
    {
        return QStringLiteral("Êtes-vous sûr de vouloir marquer ce jalon comme terminé\u00a0?");
    }
    QString projectMilestoneConfirmOngoing() const override
    {
        // Worded for a milestone with tasks still open, because confirming also completes them;
        // projectMilestoneConfirmNoOngoing() is for one with none left.
        return QStringLiteral("Cela marquera toutes les tâches en cours comme terminées. Êtes-vous sûr\u00a0?");
    }
    QString projectMilestoneCancel() const override { return QStringLiteral("Annuler"); }
    QString projectMilestoneConfirm() const override { return QStringLiteral("Oui, terminer"); }
    QString projectMilestoneCompleting() const override { return QStringLiteral("Accomplissement du jalon"); }
    QString projectMilestoneCompleteDone() const override { return QStringLiteral("Jalon marqué comme terminé\u00a0!"); }
    QString projectMilestoneCompleteFailed() const override
    {
        return QStringLiteral("Impossible de marquer le jalon comme terminé.");
    }

    QString projectSettingsSummary() const override { return QStringLiteral("Résumé"); }
    QString projectSettingsSummarySave() const override { return QStringLiteral("Mettre à jour le résumé"); }
    QString projectSettingsObjectives() const override { return QStringLiteral("Objectifs spécifiques"); }
    QString projectSettingsObjectivesSave() const override { return QStringLiteral("Mettre à jour les objectifs"); }
    QString projectSettingsQuestions() const override { return QStringLiteral("Questions de recherche"); }
    QString projectSettingsQuestionsSave() const override { return QStringLiteral("Mettre à jour les questions"); }
    QString projectSettingsEdit() const override { return QStringLiteral("Modifier"); }
    // Puts the section heading after the verb, so the edit buttons of several sections can have
    // distinct names: "Résumé" gives "Modifier : Résumé".
    QString projectSettingsEditName(const QString& section) const override
    {
        return QStringLiteral("Modifier\u00a0: %1").arg(section);
    }
    QString projectSettingsNoChanges() const override { return QStringLiteral("Aucun changement détecté\u00a0!"); }

private:
    // "mois" is the same word for one and many.
    static QString monthsPart(int n) { return QStringLiteral("%1 mois").arg(n); }
    // Unlike "mois", "semaine" takes an s in the plural, so the form comes from plural(): 1 gives
    // "1 semaine", 4 gives "4 semaines".
    QString weeksPart(int n) const
    {
        // Both forms are given in full, and which n counts as singular is decided in plural(), not
        // here.
        const QString word = plural(n, QStringLiteral("semaine"), QStringLiteral("semaines"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
    QString daysPart(int n) const
    {
        const QString word = plural(n, QStringLiteral("jour"), QStringLiteral("jours"));
        return QStringLiteral("%1 %2").arg(QString::number(n), word);
    }
};

// ProjectTextsFr is abstract as long as one pure virtual function of the base has no override.
// Testing that here gives a message that names the language, where make_unique alone would report
// a less direct error. A new entry in ProjectTexts therefore needs its French text before the
// program builds again.
static_assert(!std::is_abstract_v<ProjectTextsFr>, "the French table misses an entry of ProjectTexts");

} // namespace

// The class is visible only in this file, so the table is obtained through this function. Each
// call makes a separate object, which lives as long as the pointer that owns it.
std::unique_ptr<const ProjectTexts> frenchProjectTexts()
{
    // Conversion to a pointer to the const base hides the derived type, so ProjectTexts needs a
    // virtual destructor for the object to be destroyed correctly. The const also limits callers
    // to const functions, which the overrides here are.
    return std::make_unique<ProjectTextsFr>();
}

} // namespace velmora
