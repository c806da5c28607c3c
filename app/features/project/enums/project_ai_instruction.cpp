/*
 * Builds the assistant's prompt from fixed sentences, choosing the wording by the requested kind
 * and joining the lines with line feeds.
 */
#include "features/project/enums/project_ai_instruction.h"

#include <QStringList>

namespace velmora {

namespace {

constexpr int kSuggestions = 5;
const QString kIndent(10, u' ');

} // namespace

QString instruction(ProjectAIInstruction kind, const std::optional<QString>& title)
{
    // Questions are tested for by name; a different kind gets the objectives wording.
    const bool questions = kind == ProjectAIInstruction::generateProjectQuestions;
    const QString items = questions ? QStringLiteral("research questions") : QStringLiteral("project objectives");
    const QString item = questions ? QStringLiteral("research question") : QStringLiteral("project objective");
    // The title is appended with + rather than through arg, so a "%1" inside it stays as typed.
    // The last element makes the text end in a line feed and eight blanks.
    return QStringList{
        kIndent + QStringLiteral("Generate %1 concise and straight-to-the-point %2 for the following project:")
                      .arg(QString::number(kSuggestions), items),
        kIndent + QStringLiteral("Title: ") + title.value_or(QStringLiteral("Untitled Project")),
        kIndent + QStringLiteral("Return the result as a JSON array of strings, where each string is a short %1.").arg(item),
        QString(8, u' '),
    }
        .join(u'\n');
}

} // namespace velmora
