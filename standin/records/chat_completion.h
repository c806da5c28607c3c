#pragma once

#include <string>

namespace velmora::standin {

// The stand-in assistant's answer to a one-shot instruction (route "chat/completion"). It is
// deterministic, so tests can assert on it: an instruction asking to "Generate N ..." research
// questions or project objectives "as a JSON array of strings" for a "Title: ..." gets a fenced
// JSON array of N texts built from that title; any other instruction gets one short paragraph
// that quotes its first line. Texts are in the language given ("fr..." French, else English).
std::string completeInstruction(const std::string& instruction, const std::string& lang);

} // namespace velmora::standin
