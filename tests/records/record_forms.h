#pragma once

// Table-driven checks of a record's JSON form: one row reads an input with a record's model, writes
// the record back and compares the written form with the expected one (or expects the read to fail),
// then reads the written form again to show nothing is lost on the way through the cache.

#include "core/utils/json.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace velmora::test {

// Reads a JSON form and writes the record back; throws json::ReadError when the read fails.
using ReadAndWrite = std::function<Json(const Json&)>;

template <class Model>
ReadAndWrite readAndWrite()
{
    return [](const Json& json) { return Model::toJson(Model::fromJson(json)); };
}

struct RecordCase {
    std::string name;
    ReadAndWrite read;
    Json input;
    std::optional<Json> expected; // the written form of what was read; none: the read must fail
    std::string failureNames = {}; // what a failure's message must name (the offending key)
};

void PrintTo(const RecordCase& recordCase, std::ostream* out);

// The base with some keys given new values (in place, keeping the key order) or added at the end.
Json with(Json base, const Json& changes);
// The base without the given keys.
Json without(Json base, std::initializer_list<std::string_view> keys);

class RecordForm : public ::testing::TestWithParam<RecordCase> {};

// Row names become test names: letters and digits only.
std::string caseName(const ::testing::TestParamInfo<RecordCase>& info);

} // namespace velmora::test
