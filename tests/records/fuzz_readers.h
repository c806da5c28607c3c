#pragma once

// The readers the JSON fuzz test (json_fuzz_test.cpp) feeds with random and broken input. Each family
// of records lists its readers in a function of its own; register a new family in allFuzzedReaders().

#include "form_rows.h"

#include "core/utils/json.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::test {

struct FuzzedReader {
    std::string name;                               // letters, digits and underscores: it names the test
    std::function<Json(const Json&)> readThenWrite; // formOf<Model>(); throws json::ReadError on bad input
    Json sample;                                    // a realistic form to mutate
    // Whether writing what was read and reading it again always gives the same form. A record whose
    // first read from the server can differ from its cached form says why where it clears this.
    bool writtenFormReadsBackUnchanged = true;
};

inline void PrintTo(const FuzzedReader& reader, std::ostream* out)
{
    *out << reader.name;
}

std::vector<FuzzedReader> chatRecordReaders();
std::vector<FuzzedReader> commerceRecordReaders();
std::vector<FuzzedReader> learningRecordReaders();
std::vector<FuzzedReader> projectRecordReaders();
std::vector<FuzzedReader> accountRecordReaders();

} // namespace velmora::test
