#pragma once

#include <QString>

#include <optional>

namespace velmora {

// What the setup steps ask the assistant for.
enum class ProjectAIInstruction { generateProjectQuestions, generateProjectObjectives };

// The instruction sent as it stands, blanks and line feeds included (the assistant's side reads this
// exact shape): five items for the titled project, "Untitled Project" when there is no title at all;
// an empty title is still a title.
QString instruction(ProjectAIInstruction kind, const std::optional<QString>& title);

} // namespace velmora
