#pragma once

// The stand-in assistant's answers: a small set of realistic research answers in English and French,
// kept as data. An answer is chosen from the question deterministically, so a test can predict it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::standin {

struct AnswerSource {
    std::string title;
    std::string url;
};

struct AnswerPaper {
    std::string title;
    std::string abstract;
    std::string authors;
    std::string publishedDate; // "YYYY-MM-DD"
    std::string journal;
    std::string doi;
    std::string qualityTier; // "premium", "standard"
};

struct AssistantAnswer {
    std::string topic;
    // The answer, in markdown with mathematics between "\(" and "\)", or "\[" and "\]".
    std::string markdown;
    // The steps a research run goes through before writing.
    std::vector<std::string> subQueries;
    std::vector<AnswerSource> sources;
    std::vector<AnswerPaper> papers;
    std::vector<std::string> followUps;
};

// A paper of the answers with the topic of the answer that cites it.
struct FoundPaper {
    AnswerPaper paper;
    std::string topic;
};

// The papers' ids: each paper of the answers has one of its own, the same in both languages.
inline constexpr std::int64_t kFirstPaperId = 5001;
inline constexpr std::int64_t kPapersPerAnswer = 10;

// The answers of the language ("fr..." French, anything else English).
const std::vector<AssistantAnswer>& assistantAnswers(const std::string& lang);
// The answer to the question: the same question always gets the same answer.
const AssistantAnswer& answerFor(const std::string& question, const std::string& lang);
// The id of the answer's `paper`-th paper; `answer` is one of the language's answers.
std::int64_t paperIdOf(const AssistantAnswer& answer, std::size_t paper, const std::string& lang);
// The paper with that id in the language's answers; none for an id no answer cites.
std::optional<FoundPaper> paperById(std::int64_t id, const std::string& lang);

} // namespace velmora::standin
