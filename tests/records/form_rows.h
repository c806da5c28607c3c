#pragma once

// One row of a record's JSON form table: a server or cache sample, and what the record's writer gives after
// reading it (or that the read fails).

#include "core/utils/json.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace velmora::test {

struct FormRow {
    std::string name;
    std::function<Json(const Json&)> readThenWrite;
    Json sample;
    std::optional<Json> written; // none: the read must fail
    bool readsBack = true;       // false for a record whose written form uses other keys than the server's
};

// A reader and writer pair as one function: what the writer gives for the record read.
template <class Model>
std::function<Json(const Json&)> formOf()
{
    return [](const Json& json) { return Model::toJson(Model::fromJson(json)); };
}

inline void PrintTo(const FormRow& form, std::ostream* out)
{
    *out << form.name;
}

inline std::string testName(const ::testing::TestParamInfo<FormRow>& info)
{
    std::string name = info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

class FormRows : public ::testing::TestWithParam<FormRow> {};

} // namespace velmora::test
