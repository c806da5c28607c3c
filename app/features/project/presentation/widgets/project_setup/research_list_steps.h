#pragma once

#include "features/project/presentation/widgets/project_setup/p_list_setup.h"

#include <optional>

namespace velmora {

// The research questions step: the assistant is asked for questions on the project's title, which
// follows the title the host last gave (`setName`).
class PQuestionsSetup final : public PListSetup {
    Q_OBJECT
public:
    PQuestionsSetup(const std::optional<QString>& name, const QStringList& questions, ProjectFieldChanged onFieldChanged,
                    AppAskAiCubit& askAi, QWidget* parent = nullptr);

    void setName(const std::optional<QString>& name);
};

// The specific objectives step: the assistant is asked for objectives of an untitled project, whatever
// the title, as the steps have always asked.
class PSpecificInfoSetup final : public PListSetup {
    Q_OBJECT
public:
    PSpecificInfoSetup(const QStringList& objectives, ProjectFieldChanged onFieldChanged, AppAskAiCubit& askAi,
                       QWidget* parent = nullptr);
};

} // namespace velmora
