/*
 * Sets up two list steps on top of PListSetup, which differ only in their key, their texts and the
 * instruction for the assistant. Each constructor hands these to the base along with the starting
 * items and the change callback. After that, only the questions step changes its instruction, when
 * its host passes a new name.
 */
#include "features/project/presentation/widgets/project_setup/research_list_steps.h"

#include "features/project/enums/project_ai_instruction.h"
#include "features/project/l10n/project_texts.h"

namespace velmora {

namespace {

PListSetupTexts questionTexts()
{
    // The texts are given as pointers to ProjectTexts members, not as strings: they yield a text
    // only when called on a texts object, so no language is fixed here.
    return {.key = QStringLiteral("questions"),
            .heading = &ProjectTexts::projectQuestionsHeading,
            .hint = &ProjectTexts::projectQuestionsHint,
            .rowLabel = &ProjectTexts::projectQuestionLabel,
            .removeRow = &ProjectTexts::projectQuestionRemove,
            .addRow = &ProjectTexts::projectQuestionAdd,
            .askAi = &ProjectTexts::projectQuestionsAskAi};
}

PListSetupTexts objectiveTexts()
{
    return {.key = QStringLiteral("objectives"),
            .heading = &ProjectTexts::projectObjectivesHeading,
            .hint = &ProjectTexts::projectObjectivesHint,
            .rowLabel = &ProjectTexts::projectObjectiveLabel,
            .removeRow = &ProjectTexts::projectObjectiveRemove,
            .addRow = &ProjectTexts::projectObjectiveAdd,
            .askAi = &ProjectTexts::projectObjectivesAskAi};
}

} // namespace

PQuestionsSetup::PQuestionsSetup(const std::optional<QString>& name, const QStringList& questions,
                                 ProjectFieldChanged onFieldChanged, AppAskAiCubit& askAi, QWidget* parent)
    : PListSetup(questionTexts(), instruction(ProjectAIInstruction::generateProjectQuestions, name), questions,
                 std::move(onFieldChanged), askAi, parent)
{
}

void PQuestionsSetup::setName(const std::optional<QString>& name)
{
    // The name is built into the instruction, so a new name needs a whole new instruction.
    setInstruction(instruction(ProjectAIInstruction::generateProjectQuestions, name));
}

PSpecificInfoSetup::PSpecificInfoSetup(const QStringList& objectives, ProjectFieldChanged onFieldChanged,
                                       AppAskAiCubit& askAi, QWidget* parent)
    : PListSetup(objectiveTexts(), instruction(ProjectAIInstruction::generateProjectObjectives, std::nullopt),
                 objectives, std::move(onFieldChanged), askAi, parent)
{
}

} // namespace velmora
