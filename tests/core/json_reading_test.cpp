/*
 * Checks how JSON text is parsed, how its values are read into C++ types and how a few types are
 * written back. A table of cases runs each reading rule on a small holder map; the rules signal
 * trouble by throwing ReadError, which readJson turns into a Failure. Further tests cover lists,
 * limits on nesting and the agreement of parse and JsonDocument with the general parser. That last
 * comparison uses sameInEveryDetail, because plain equality would overlook some differences in
 * numbers.
 */
#include "core/utils/json_document.h"
#include "core/utils/json_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

namespace velmora::json {
namespace {

// One row: a rule applied to the value under "v" (the whole holder is given so a missing key is a case).
struct Case {
    // Also becomes part of the test's name, so it must stay unique once its punctuation is
    // replaced by underscores.
    const char* name;
    Json holder;
    std::function<Json(const Json&)> read; // returns what was read, as JSON (null for none)
    // An expected JSON null is a value like any other and differs from nullopt: Json(nullptr) says
    // the read succeeds and finds nothing, while {} in a row says it throws.
    std::optional<Json> expected;          // nullopt: the read must fail
};

// Lets an optional be compared in the same table as plain values, with an absent one shown as JSON
// null.
template <class T>
Json asJson(const std::optional<T>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

// GoogleTest finds this function by its argument type and uses it to print a case, which would
// otherwise appear as raw bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ReadingRules : public ::testing::TestWithParam<Case> {};

TEST_P(ReadingRules, ReadsOrFailsAsTheRuleSays)
{
    const Case& c = GetParam();
    // Tests whether an expectation is present, not what it holds, so an expected false or null
    // still takes the comparing branch.
    if (c.expected) {
        EXPECT_EQ(c.read(c.holder), *c.expected) << c.name;
    } else {
        EXPECT_THROW(c.read(c.holder), ReadError) << c.name;
    }
}

const Json kMissing = Json::object();
Json with(Json value)
{
    // The inner pair begins with a text, which makes the library build a map with one member and
    // not a list.
    return Json{{"v", std::move(value)}};
}

// The families differ in what they forgive. With false under "v", required, optional and nullOr
// throw, typedOr gives its default, typedOrNone gives none and textFormOr gives the text "false".
// A number must fit its type: 1 << 40 is past a 32-bit int and throws. Base64 may lack its
// padding, but "aGVsb" leaves one character after a group of four, only six bits, which cannot
// make a byte.
INSTANTIATE_TEST_SUITE_P(
    AllRules, ReadingRules,
    ::testing::Values(
        // required
        Case{"required int", with(7), [](const Json& j) { return Json(required<qint64>(j, "v")); }, Json(7)},
        Case{"required int missing", kMissing, [](const Json& j) { return Json(required<qint64>(j, "v")); }, {}},
        Case{"required int null", with(nullptr), [](const Json& j) { return Json(required<qint64>(j, "v")); }, {}},
        Case{"required int false", with(false), [](const Json& j) { return Json(required<qint64>(j, "v")); }, {}},
        Case{"required int from real", with(7.5), [](const Json& j) { return Json(required<qint64>(j, "v")); }, {}},
        Case{"required text from int", with(7), [](const Json& j) { return Json(required<QString>(j, "v")); }, {}},
        Case{"required int overflowing int", with(qint64(1) << 40),
             [](const Json& j) { return Json(required<int>(j, "v")); }, {}},
        // the deliberate change: a real accepts an integer
        Case{"required real from int", with(10), [](const Json& j) { return Json(required<double>(j, "v")); },
             Json(10.0)},
        Case{"required real", with(2.5), [](const Json& j) { return Json(required<double>(j, "v")); }, Json(2.5)},
        Case{"required real from text", with("2.5"), [](const Json& j) { return Json(required<double>(j, "v")); },
             {}},
        // optional
        Case{"optional missing", kMissing, [](const Json& j) { return asJson(optional<QString>(j, "v")); },
             Json(nullptr)},
        Case{"optional null", with(nullptr), [](const Json& j) { return asJson(optional<QString>(j, "v")); },
             Json(nullptr)},
        Case{"optional text", with("a"), [](const Json& j) { return asJson(optional<QString>(j, "v")); }, Json("a")},
        Case{"optional false fails", with(false), [](const Json& j) { return asJson(optional<QString>(j, "v")); },
             {}},
        // typed-or-default
        Case{"typedOr false", with(false),
             [](const Json& j) { return Json(typedOr<QString>(j, "v", QStringLiteral("d"))); }, Json("d")},
        Case{"typedOr missing", kMissing, [](const Json& j) { return Json(typedOr<bool>(j, "v", true)); }, Json(true)},
        Case{"typedOr other type", with("x"), [](const Json& j) { return Json(typedOr<qint64>(j, "v", 3)); },
             Json(3)},
        Case{"typedOr value", with(9), [](const Json& j) { return Json(typedOr<qint64>(j, "v", 3)); }, Json(9)},
        Case{"typedOrNone false", with(false), [](const Json& j) { return asJson(typedOrNone<QString>(j, "v")); },
             Json(nullptr)},
        Case{"typedOr list from map", with(Json::object()),
             [](const Json& j) { return typedOr<List>(j, "v", Json::array()); }, Json::array()},
        // null-or-default
        Case{"nullOr missing", kMissing, [](const Json& j) { return Json(nullOr<qint64>(j, "v", 5)); }, Json(5)},
        Case{"nullOr null", with(nullptr), [](const Json& j) { return Json(nullOr<qint64>(j, "v", 5)); }, Json(5)},
        Case{"nullOr false fails", with(false), [](const Json& j) { return Json(nullOr<qint64>(j, "v", 5)); }, {}},
        Case{"nullOr map", with(Json{{"a", 1}}), [](const Json& j) { return nullOr<Map>(j, "v", Json::object()); },
             Json{{"a", 1}}},
        // unchanged
        Case{"unchanged false", with(false), [](const Json& j) { return unchanged(j, "v"); }, Json(false)},
        Case{"unchanged missing", kMissing, [](const Json& j) { return unchanged(j, "v"); }, Json(nullptr)},
        // bytes: a text must decode; any other value gives none
        Case{"bytes text", with("aGVsbG8="),
             [](const Json& j) { return Json(typedOrNone<Bytes>(j, "v")->toStdString()); }, Json("hello")},
        Case{"bytes unpadded", with("aGVsbG8"),
             [](const Json& j) { return Json(typedOrNone<Bytes>(j, "v")->toStdString()); }, Json("hello")},
        Case{"bytes false", with(false), [](const Json& j) { return Json(typedOrNone<Bytes>(j, "v").has_value()); },
             Json(false)},
        Case{"bytes not Base64 fails", with("not base64!"),
             [](const Json& j) { return Json(typedOrNone<Bytes>(j, "v").has_value()); }, {}},
        Case{"bytes impossible length fails", with("aGVsb"),
             [](const Json& j) { return Json(typedOrNone<Bytes>(j, "v").has_value()); }, {}},
        // text form
        Case{"textFormOr text", with("$"), [](const Json& j) { return Json(textFormOr(j, "v", "d")); }, Json("$")},
        Case{"textFormOr null", with(nullptr), [](const Json& j) { return Json(textFormOr(j, "v", "d")); },
             Json("d")},
        Case{"textFormOr missing", kMissing, [](const Json& j) { return Json(textFormOr(j, "v", "d")); }, Json("d")},
        Case{"textFormOr false", with(false), [](const Json& j) { return Json(textFormOr(j, "v", "d")); },
             Json("false")},
        Case{"textFormOr number", with(12), [](const Json& j) { return Json(textFormOr(j, "v", "d")); }, Json("12")},
        Case{"textFormOrNone null", with(nullptr), [](const Json& j) { return asJson(textFormOrNone(j, "v")); },
             Json(nullptr)},
        Case{"textFormOrNone false", with(false), [](const Json& j) { return asJson(textFormOrNone(j, "v")); },
             Json("false")},
        Case{"textFormOrNone number", with(12), [](const Json& j) { return asJson(textFormOrNone(j, "v")); },
             Json("12")},
        // a holder that is not a map reads as all-missing, so required fails and defaults apply
        Case{"required from a list holder", Json::array({1}),
             [](const Json& j) { return Json(required<qint64>(j, "v")); }, {}},
        Case{"typedOr from a text holder", Json("x"), [](const Json& j) { return Json(typedOr<qint64>(j, "v", 1)); },
             Json(1)}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest accepts only letters, digits and underscores in a test's name, so "required
        // int" becomes "required_int".
        std::string name = info.param.name;
        for (char& c : name) {
            // The cast matters because std::isalnum is undefined for a negative char.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(ReadJson, TurnsAFailedReadIntoAFailureNamingTheField)
{
    const Json message = Json::parse(R"({"id": "seven"})");
    const auto result = readJson([&] { return required<qint64>(message, "id"); });
    ASSERT_FALSE(result.has_value());
    // Only the quoted field name is checked, which leaves the rest of the message free to change.
    EXPECT_TRUE(result.error().message.contains(QStringLiteral("\"id\""))) << result.error().message.toStdString();
}

TEST(ReadJson, ListOfFailsOnOneBadElement)
{
    const Json list = Json::parse(R"([{"id": 1}, {"id": false}])");
    // The first element is readable, yet the whole read fails; the caller does not get a shortened
    // list.
    const auto read = readJson([&] { return listOf(list, [](const Json& e) { return required<qint64>(e, "id"); }); });
    EXPECT_FALSE(read.has_value());
    const auto good = readJson([&] {
        return listOf(Json::parse(R"([{"id": 1}, {"id": 2}])"), [](const Json& e) { return required<qint64>(e, "id"); });
    });
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(*good, (std::vector<qint64>{1, 2}));
}

TEST(ReadJson, ParseReportsMalformedTextAsFailure)
{
    // The text stops where the value of "a" should begin, and the next one has no value at all;
    // both are failures and not a null value.
    EXPECT_FALSE(parse(R"({"a": )").has_value());
    EXPECT_FALSE(parse("").has_value());
    ASSERT_TRUE(parse(R"({"b": 1, "a": 2})").has_value());
    // Member order is kept as sent.
    EXPECT_EQ(parse(R"({"b": 1, "a": 2})")->begin().key(), "b");
}

TEST(ReadJson, ListOfKindNeedsEveryElementOfTheKind)
{
    EXPECT_EQ(listOfKind<qint64>(Json::parse("[3, 5]")), (std::vector<qint64>{3, 5}));
    EXPECT_THROW(listOfKind<qint64>(Json::parse(R"([3, "5"])")), ReadError);
    // A value that is no list throws too, so it cannot pass for an empty list.
    EXPECT_THROW(listOfKind<qint64>(Json(false)), ReadError);
}

TEST(ReadJson, ListOfKindSkippingOthersKeepsOnlyThatKind)
{
    EXPECT_EQ(listOfKindSkippingOthers<QString>(Json::parse(R"(["a", 3, null, "b"])")),
              (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    // Only elements are skipped. The holder itself must still be a list, and an empty map is not
    // taken for one.
    EXPECT_THROW(listOfKindSkippingOthers<QString>(Json::object()), ReadError);
}

TEST(ReadJson, RecordsSkippingIdsLeavesOutBareIds)
{
    const auto readId = [](const Json& e) { return required<qint64>(expectMap(e, "tag"), "id"); };
    // The numbers 3 and 5 are bare ids and are left out, so the reader runs on the one map and
    // gives 9.
    EXPECT_EQ(recordsSkippingIds(Json::parse(R"([3, {"id": 9}, 5])"), readId), (std::vector<qint64>{9}));
    // Anything that is neither an id nor a record fails the list.
    EXPECT_THROW(recordsSkippingIds(Json::parse(R"([3, "x"])"), readId), ReadError);
    EXPECT_THROW(recordsSkippingIds(Json(false), readId), ReadError);
}

// A reader of a record that holds records of its own kind.
int depthOf(const Json& node)
{
    // Each call holds its own guard until it returns, so the guards alive at once equal the depth
    // reached. It must be made before the recursion below, or the limit would be noticed too late.
    // The text given here opens the failure's message.
    NestingGuard guard("node");
    const Json* child = find(node, "child");
    return child ? 1 + depthOf(*child) : 1;
}

TEST(ReadJson, NestingGuardStopsAReplyNestedTooDeeply)
{
    Json deep = Json::object();
    // Starts at 1 because the innermost empty map is a level already: kMaxDepth - 1 wrappings
    // around it give exactly kMaxDepth.
    for (int i = 1; i < NestingGuard::kMaxDepth; ++i) {
        deep = Json{{"child", std::move(deep)}};
    }
    EXPECT_EQ(depthOf(deep), NestingGuard::kMaxDepth);
    // Wraps a copy in one more level, the first depth refused, and leaves deep as it was for the
    // read after the failure.
    const auto tooDeep = readJson([&] { return depthOf(Json{{"child", deep}}); });
    ASSERT_FALSE(tooDeep.has_value());
    EXPECT_EQ(tooDeep.error().message, QStringLiteral("node is nested too deeply"));
    // The guard unwinds: the next read starts from depth zero again.
    EXPECT_EQ(depthOf(deep), NestingGuard::kMaxDepth);
}

TEST(ReadJson, ParseRefusesTextNestedDeeperThanAnyRecord)
{
    // A depth of 2 gives "[[]]": well-formed text, so that only its nesting can be the reason for
    // a refusal.
    const auto nested = [](int depth) {
        return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
    };
    // The limit itself is still allowed; one level more is refused, with a message of its own.
    EXPECT_TRUE(parse(nested(kMaxParseDepth)).has_value());
    const auto tooDeep = parse(nested(kMaxParseDepth + 1));
    ASSERT_FALSE(tooDeep.has_value());
    EXPECT_EQ(tooDeep.error().message, QStringLiteral("JSON nested too deeply"));
    // A hostile reply a million levels deep is refused, not a stack overflow.
    EXPECT_FALSE(parse(nested(1'000'000)).has_value());
    std::string objects;
    // Runs kMaxParseDepth + 1 times, one map past the limit, and the same number of braces closes
    // them below. Maps must count towards the depth just as lists do.
    for (int i = 0; i <= kMaxParseDepth; ++i) {
        objects += R"({"child":)";
    }
    objects += "1" + std::string(std::size_t(kMaxParseDepth) + 1, '}');
    EXPECT_FALSE(parse(objects).has_value());
}

// True when both values are the same, member order and the kind of every number included (an integer
// written without a sign is unsigned, one with a minus sign signed, anything else a real).
bool sameInEveryDetail(const Json& a, const Json& b)
{
    // Library equality compares numbers across kinds, so 1 and 1.0 would pass as equal without
    // this check.
    if (a.type() != b.type()) {
        return false;
    }
    if (a.is_object()) {
        // The loop below watches only the end of a while it steps through both maps, so equal
        // sizes are what keeps y within b.
        if (a.size() != b.size()) {
            return false;
        }
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            // Members are compared by position and not looked up by name, which makes a different
            // order a difference.
            if (x.key() != y.key() || !sameInEveryDetail(x.value(), y.value())) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameInEveryDetail);
    }
    // The written form tells apart what equality does not: 0.0 and -0.0 are equal, but are written
    // differently.
    return a == b && a.dump() == b.dump();
}

// Texts are parsed fast where they can be, and by the general parser where they cannot: either way the
// value is what the general parser makes of the text, and a text it refuses is refused.
TEST(ReadJson, ParseGivesWhatTheGeneralParserGives)
{
    std::string manyNames = "{";
    for (int i = 0; i < 600; ++i) {
        // The 600 members use 400 names, so k0 to k199 come twice: k0 is first 0 and later 400,
        // and the later value has to win. The last member closes the map in place of a comma.
        manyNames += "\"k" + std::to_string(i % 400) + "\": " + std::to_string(i) + (i < 599 ? "," : "}");
    }
    // Names repeated among the first members and among the later ones, each again after many others.
    std::string repeatedNames = "{";
    for (int i = 0; i < 300; ++i) {
        // Every seventh member takes its name from i % 40, so member 42 is called n2 and repeats
        // member 2. Other sevenths, such as 7, keep their own number and repeat nothing.
        repeatedNames += "\"n" + std::to_string(i % 7 == 0 ? i % 40 : i) + "\": [" + std::to_string(i) + "],";
    }
    // Adds a repeat inside a nested map, which must be settled apart from the outer n5, and a
    // repeated empty name.
    repeatedNames += R"("n5": {"n5": 1, "n5": 2}, "": 1, "": 2})";
    // Repeats as the map grows past the names it searches along.
    std::string repeatsAtTheEdge = "{";
    // Gives the 32 names m0 to m31. The text added after the loop repeats the first and the last
    // of them, then adds m32 as the 33rd name and repeats it at once.
    for (int i = 0; i < 32; ++i) {
        repeatsAtTheEdge += "\"m" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    }
    repeatsAtTheEdge += R"("m0": "again", "m31": "again", "m32": 32, "m32": "again", "m1": "again"})";
    // The same maps with a "-0", which only the general parser reads.
    const std::string manyNamesWithNegativeZero = manyNames.substr(0, manyNames.size() - 1) + R"(, "k3": -0})";
    // Drops the closing brace so that another member can follow, here one more repeat of n0.
    const std::string repeatedNamesWithNegativeZero = repeatedNames.substr(0, repeatedNames.size() - 1) + R"(, "n0": -0})";
    // The long integers stand on both sides of the unsigned and signed 64-bit limits, where a
    // number stops fitting an integer. Others try a lone surrogate, a byte that is not UTF-8, a
    // byte order mark, and a "-0" inside a text, which is no number. The 300 nested lists have to
    // stay within kMaxParseDepth, because the general parser accepts them and parse must then do
    // so too.
    const std::vector<std::string> texts = {
        "0", "-0", "[-0]", R"({"a": -0, "b": 0})", "-0.0", "-0e1", "[1, -1, 1.0, -1.5, 1E2, 2.5e-3]",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809", "1e400",
        R"({"b": 1, "a": [true, false, null, {"c": "d"}], "e": {}})", R"({"a": 1, "b": 2, "a": 3})", manyNames,
        repeatedNames, manyNamesWithNegativeZero, repeatedNamesWithNegativeZero, repeatsAtTheEdge,
        repeatsAtTheEdge.substr(0, repeatsAtTheEdge.size() - 1) + R"(, "m2": -0})",
        R"("caf\u00e9 \ud83d\ude00 \n \u0000")", R"("\ud800")", "\"\xff\"", "\"\xc3\xa9\"", "\xef\xbb\xbf{\"a\": 1}",
        R"({"date": "2026-01-05 10:00:00", "neg": "-0"})", "  [1, 2]  ", "[1, 2] x", "[1,]", "{\"a\"}", "", "nul",
        std::string(300, '[') + std::string(300, ']'),
    };
    for (const std::string& text : texts) {
        // The last argument turns exceptions off, so a malformed text comes back as a discarded
        // value that can be asked about below.
        const Json general = Json::parse(text, nullptr, false);
        const auto parsed = parse(text);
        const auto document = JsonDocument::parse(text);
        // The general parser decides what is expected, so no row carries an answer of its own and
        // a new text can simply be added to the list.
        if (general.is_discarded()) {
            EXPECT_FALSE(parsed.has_value()) << text;
            EXPECT_FALSE(document.has_value()) << text;
        } else {
            ASSERT_TRUE(parsed.has_value()) << text;
            EXPECT_TRUE(sameInEveryDetail(*parsed, general)) << text << " read as " << parsed->dump();
            ASSERT_TRUE(document.has_value()) << text;
            // Converting the document back to Json lets it be held to the same comparison as the
            // parsed value.
            EXPECT_TRUE(sameInEveryDetail(document->toJson(), general)) << text << " read in place as " << document->toJson().dump();
        }
    }
}

// A hostile server's map of 100,000 distinct names, read fast, by the general parser (a "-0" sends it
// there) and in place: each in time in proportion to its size, with a repeated name's last value at its
// first place.
TEST(ReadJsonHostileInput, AMapOfAHundredThousandNamesIsReadInProportionToItsSize)
{
    // Large enough for the way names are looked up to matter: comparing each name with all the
    // earlier ones would take about five billion comparisons.
    constexpr int kNames = 100'000;
    std::string text = "{";
    for (int i = 0; i < kNames; ++i) {
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    // The text so far ends in a comma, and k0 comes again as the last member. It replaces a value
    // and adds no member, so the size expected is still kNames.
    const std::string fast = text + R"("k0":"last"})";
    // The "zero" member is a new name, so this map has one member more than the other.
    const std::string general = text + R"("k0":"last","zero":-0})";

    const auto expectAllNames = [&](const Json& map, std::size_t size) {
        ASSERT_TRUE(map.is_object());
        ASSERT_EQ(map.size(), size);
        EXPECT_EQ(map.begin().key(), "k0");
        EXPECT_EQ(map.begin().value(), "last");
        // Position 99,999 must hold k99999, which it would not if the repeated k0 had been moved
        // or added a second time.
        EXPECT_EQ(std::next(map.begin(), kNames - 1).key(), "k" + std::to_string(kNames - 1));
        EXPECT_EQ(map.at("k" + std::to_string(kNames - 1)), kNames - 1);
    };
    const auto parsed = parse(fast);
    ASSERT_TRUE(parsed.has_value());
    expectAllNames(*parsed, kNames);
    const auto parsedByTheGeneralParser = parse(general);
    ASSERT_TRUE(parsedByTheGeneralParser.has_value());
    expectAllNames(*parsedByTheGeneralParser, kNames + 1);
    // Looked through for a repeated name, then read in place.
    const auto document = JsonDocument::parse(text.substr(0, text.size() - 1) + "}");
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->isMap());
    // A non-null fast() is what shows that the document was read in place; a correct value alone
    // would not tell.
    EXPECT_NE(document->fast(), nullptr) << "a map without a repeated name is read in place";
}

TEST(JsonGlue, BytesWriteAsBase64OrNull)
{
    // Five bytes give eight characters, the last being padding.
    EXPECT_EQ(base64Text(QByteArray("hello")), Json("aGVsbG8="));
    EXPECT_EQ(base64Text(std::nullopt), Json(nullptr));
    // Empty bytes are written as an empty text, which keeps them distinct from absent bytes,
    // written as null.
    EXPECT_EQ(base64Text(QByteArray()), Json(""));
}

TEST(JsonGlue, OptionalsAndTextsWriteAsJson)
{
    // An absent optional keeps its member, with null as the value, and is not left out of the map.
    const Json written = {{"name", QStringLiteral("Ada")}, {"email", std::optional<QString>()}};
    EXPECT_EQ(written.dump(), R"({"name":"Ada","email":null})");
}

} // namespace
} // namespace velmora::json
