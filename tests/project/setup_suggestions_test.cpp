// What the setup steps ask the assistant and how they read its answer: the instruction texts as the
// assistant's side expects them, and the suggestions read from fenced, bare and unreadable replies.

#include "features/project/enums/project_ai_instruction.h"
#include "features/project/presentation/widgets/project_setup/suggestion_answer.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora {
namespace {

// Compares two functions of the setup steps with literal expected values, using a table of named
// cases for each. The instruction table builds its expected texts from these two indents, so
// whitespace counts as much as wording. The answer table feeds replies to parseAnswer and checks
// both the list that comes back and whether an error was logged.
const QString kTen(10, u' ');
const QString kEight(8, u' ');

struct InstructionCase {
    const char* name;
    ProjectAIInstruction kind;
    // nullopt stands for no title and is written as "Untitled Project"; an optional holding a null
    // QString counts as a title and leaves nothing after "Title: ".
    std::optional<QString> title;
    QString expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name.
void PrintTo(const InstructionCase& given, std::ostream* out)
{
    *out << given.name;
}

class Instruction : public ::testing::TestWithParam<InstructionCase> {};

TEST_P(Instruction, IsTheFourLinesSentAsTheyStand)
{
    const InstructionCase& given = GetParam();
    EXPECT_EQ(instruction(given.kind, given.title), given.expected);
}

QString questionsFor(const QString& titleLine)
{
    // Three lines indented by ten spaces, then eight spaces with no newline after them. That
    // trailing run is the fourth line, and dropping it would fail the comparison.
    return kTen + "Generate 5 concise and straight-to-the-point research questions for the following project:\n" + kTen
         + titleLine + "\n" + kTen
         + "Return the result as a JSON array of strings, where each string is a short research question.\n" + kEight;
}

// The row titled "100% of %1" would fail if the title's own %1 were taken for a placeholder when
// the text is put together.
INSTANTIATE_TEST_SUITE_P(
    ProjectSetup, Instruction,
    ::testing::Values(
        InstructionCase{"QuestionsOnATitle", ProjectAIInstruction::generateProjectQuestions,
                        QStringLiteral("Malaria in Douala"), questionsFor("Title: Malaria in Douala")},
        InstructionCase{"QuestionsWithoutTitle", ProjectAIInstruction::generateProjectQuestions, std::nullopt,
                        questionsFor("Title: Untitled Project")},
        // A title typed and then cleared is still a title.
        InstructionCase{"QuestionsOnAnEmptyTitle", ProjectAIInstruction::generateProjectQuestions, QString(),
                        questionsFor("Title: ")},
        InstructionCase{"ATitleWithPercentSignsStaysAsTyped", ProjectAIInstruction::generateProjectQuestions,
                        QStringLiteral("100% of %1"), questionsFor("Title: 100% of %1")},
        InstructionCase{
            "Objectives", ProjectAIInstruction::generateProjectObjectives, std::nullopt,
            kTen + "Generate 5 concise and straight-to-the-point project objectives for the following project:\n" + kTen
                + "Title: Untitled Project\n" + kTen
                + "Return the result as a JSON array of strings, where each string is a short project objective.\n"
                + kEight}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    Json reply;
    QStringList expected;
    // Whether the error line is written.
    bool logged;
};

void PrintTo(const AnswerCase& given, std::ostream* out)
{
    *out << given.name;
}

class ParseAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ParseAnswer, KeepsTheTextsOfTheArrayInOrder)
{
    const AnswerCase& given = GetParam();
    // The capture has to exist before parseAnswer runs, or a line logged by that call would be
    // missed.
    test::LogCapture log;
    EXPECT_EQ(parseAnswer(given.reply), given.expected);
    EXPECT_EQ(log.contains(QStringLiteral("Error parsing JSON: ")), given.logged) << log.lines().join(u'\n').toStdString();
}

// A wrong element and a wrong reply are told apart: 2 and null inside an array are dropped without
// a log line, while an object, a reply that is not a string or text that is not JSON gives an
// empty list and logs.
INSTANTIATE_TEST_SUITE_P(
    ProjectSetup, ParseAnswer,
    ::testing::Values(
        AnswerCase{"AFencedArrayOfTwo", "```json\n[\"Map the wells\", \"Test the water\"]\n```",
                   {"Map the wells", "Test the water"}, false},
        AnswerCase{"AnUnfencedArray", "  [\"One\", \"Two\", \"Three\"]\n", {"One", "Two", "Three"}, false},
        AnswerCase{"APlainFence", "```\n[\"Plain\"]\n```", {"Plain"}, false},
        AnswerCase{"AFenceNeverClosed", "```json\n[\"Open\", \"Fence\"]", {"Open", "Fence"}, false},
        AnswerCase{"PlainProse", "Here are some ideas for your project.", {}, true},
        AnswerCase{"AnObject", "```json\n{\"questions\": [\"Hidden\"]}\n```", {}, true},
        AnswerCase{"ANumberInTheArrayIsSkipped", "[\"First\", 2, \"Third\", null]", {"First", "Third"}, false},
        AnswerCase{"AReplyThatIsNotAText", Json::array({"Not", "a text"}), {}, true},
        AnswerCase{"AnEmptyReply", "", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
