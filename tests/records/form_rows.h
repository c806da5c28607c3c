#pragma once

// One row of a record's JSON form table: a server or cache sample, and what the record's writer gives after
// reading it (or that the read fails).

#include "core/utils/json.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace velmora::test {

struct FormRow {
    std::string name;
    std::function<Json(const Json&)> readThenWrite;
    Json sample;
    std::optional<Json> written; // none: the read must fail
    bool readsBack = true;       // false for a record whose written form uses other keys than the server's
    std::string failureNames = {}; // what the message of a failed read must name (the offending key)
};

// A row whose read must fail with a message that names what is wrong.
inline FormRow failingRow(std::string name, std::function<Json(const Json&)> readThenWrite, Json sample,
                          std::string failureNames)
{
    return FormRow{std::move(name), std::move(readThenWrite), std::move(sample), std::nullopt, true,
                   std::move(failureNames)};
}

// The sample with some keys given new values (in place, keeping the key order) or added at the end.
inline Json with(Json sample, const Json& changes)
{
    for (const auto& [key, value] : changes.items()) {
        sample[key] = value;
    }
    return sample;
}

// The sample without the given keys.
inline Json without(Json sample, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        sample.erase(std::string(key));
    }
    return sample;
}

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
