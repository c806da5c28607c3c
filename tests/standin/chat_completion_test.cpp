// The stand-in assistant's one-shot answers.

#include "json.h"
#include "records/chat_completion.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using standin::completeInstruction;
using standin::Json;

// The instruction the project wizard sends for five research questions or objectives.
std::string wizardInstruction(const char* what, const char* title)
{
    // Each line is indented by ten spaces and the text ends in eight more, so the title has to be
    // found within an indented block and taken without the padding.
    const std::string pad(10, ' ');
    return pad + "Generate 5 concise and straight-to-the-point " + what + " for the following project:\n" + pad + "Title: " + title
        + "\n" + pad + "Return the result as a JSON array of strings, where each string is a short research question.\n"
        + std::string(8, ' ');
}

// The reply as the wizard reads it: without the fence, as a JSON array.
Json suggestions(const std::string& reply)
{
    std::string text = reply;
    // The longer fence has to go first: removing "```" first would leave the word "json" in front
    // of the array, and the parse would fail.
    for (const std::string fence : {"```json", "```"}) {
        for (auto at = text.find(fence); at != std::string::npos; at = text.find(fence)) {
            text.erase(at, fence.size());
        }
    }
    return Json::parse(text);
}

TEST(ChatCompletion, AnswersAWizardInstructionWithAFencedArrayAboutTheTitle)
{
    const Json questions = suggestions(completeInstruction(wizardInstruction("research questions", "Urban heat islands"), "en_US"));
    ASSERT_EQ(questions.size(), 5u);
    EXPECT_EQ(questions.at(0), "What is already known about Urban heat islands?");
    for (const auto& question : questions) {
        EXPECT_NE(question.get<std::string>().find("Urban heat islands"), std::string::npos);
    }
    // Asks the same again: equal input must give an equal reply, or tests that compare texts could
    // not rely on it.
    EXPECT_EQ(questions, suggestions(completeInstruction(wizardInstruction("research questions", "Urban heat islands"), "en_US")));

    // The language changes the sentences but not the title, which stays as it was sent.
    const Json objectives = suggestions(completeInstruction(wizardInstruction("project objectives", "Untitled Project"), "fr_FR"));
    ASSERT_EQ(objectives.size(), 5u);
    EXPECT_EQ(objectives.at(0), "Faire la revue de la littérature sur Untitled Project");
}

TEST(ChatCompletion, AnEmptyTitleIsAnUntitledProject)
{
    // The line then reads "Title: " with nothing after it, and the reply must fall back to a name
    // instead of leaving a gap.
    const Json questions = suggestions(completeInstruction(wizardInstruction("research questions", ""), "en_US"));
    EXPECT_EQ(questions.at(1), "Which factors shape Untitled Project?");
}

TEST(ChatCompletion, AnyOtherInstructionGetsAShortParagraphQuotingIt)
{
    // Only the first line is quoted, without its leading spaces: "for my thesis" does not appear
    // in the reply.
    EXPECT_EQ(completeInstruction("  Suggest a title\nfor my thesis", "en_US"),
              "Here is my suggestion for \"Suggest a title\": start from one clear question, read the key sources, then "
              "write down a short plan with milestones.");
    // The language code picks both the sentence and its quotation marks.
    EXPECT_EQ(completeInstruction("Propose un titre", "fr_FR"),
              "Voici ma suggestion pour « Propose un titre » : partez d'une question claire, lisez les sources clés, "
              "puis rédigez un plan court avec des jalons.");
}

} // namespace
} // namespace velmora::test
