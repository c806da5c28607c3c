#pragma once

// The project's setup steps in a small host, as the creation wizard and the settings tab's editors
// hold them: the host keeps every field a step reports, gives the type step back the type chosen and
// the questions step the title typed, and holds the step in the wizard's column. The assistant is the
// one ask-AI holder over the stand-in's "chat/completion", with the demo person signed in.

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "features/project/presentation/widgets/project_setup/p_general_info_setup.h"
#include "features/project/presentation/widgets/project_setup/p_type_setup.h"
#include "features/project/presentation/widgets/project_setup/research_list_steps.h"
#include "features/project/presentation/widgets/project_setup/suggestion_list.h"

#include "research_testbed.h"

#include <QPointer>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::test {

class ProjectStepsHost : public QWidget {
public:
    explicit ProjectStepsHost(QWidget* parent = nullptr);

    // What the steps report into; it keeps the fields and follows the type and the title.
    ProjectFieldChanged onFieldChanged();
    // Takes the step into the column.
    void hold(QWidget* step);

    // The field's last value: a text, or a list; empty when never reported.
    QString text(const QString& key) const;
    QStringList list(const QString& key) const;

    std::vector<std::pair<QString, ProjectFieldValue>> reports;
    QPointer<PTypeSetup> typeStep;
    QPointer<PQuestionsSetup> questionsStep;

private:
    std::map<QString, ProjectFieldValue> fields_;
};

class ProjectStepsBed {
public:
    ProjectStepsBed();

    // The assistant answers in the person's language: "fr" French, else English.
    void speak(const QString& language);

    // Each step in a host in the window's column, made with the host's values as the wizard makes it.
    PTypeSetup* openType(QWidget& window);
    PGeneralInfoSetup* openGeneralInfo(QWidget& window, const std::optional<QString>& name = std::nullopt,
                                       const std::optional<QString>& description = std::nullopt);
    PQuestionsSetup* openQuestions(QWidget& window, const std::optional<QString>& name, const QStringList& questions);
    PSpecificInfoSetup* openObjectives(QWidget& window, const QStringList& objectives);

    // Clicks the step's assistant button and gives back the suggestions once they came; null when
    // they never did.
    SuggestionList* askForSuggestions(PListSetup& step);

    ResearchTestbed research;
    AppAskAiCubit askAi{research.service};
    QPointer<ProjectStepsHost> host;

private:
    ProjectStepsHost* hostIn(QWidget& window);
};

} // namespace velmora::test
