// Random, mutated and truncated JSON fed into every record reader: each input must read or fail with
// a read error (a failure value through readJson), never crash or throw anything else; whatever reads
// writes a form that reads back. Seeds are fixed, so a failure reproduces; it prints the input.

#include "box_fixture.h"
#include "fuzz_readers.h"

#include "core/data/box_database.h"
#include "core/utils/json_reading.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

std::vector<FuzzedReader> allFuzzedReaders()
{
    std::vector<FuzzedReader> readers = chatRecordReaders();
    for (auto family : {commerceRecordReaders(), learningRecordReaders(), projectRecordReaders(),
                        accountRecordReaders()}) {
        readers.insert(readers.end(), std::make_move_iterator(family.begin()), std::make_move_iterator(family.end()));
    }
    return readers;
}

constexpr int kMutatedInputs = 250;
constexpr int kTruncatedInputs = 150;
constexpr int kRandomInputs = 200;
constexpr int kCachedTexts = 40;

// FNV-1a: a seed per reader that stays the same from run to run.
std::uint64_t seedOf(const std::string& name, std::uint64_t salt)
{
    std::uint64_t hash = 14695981039346656037ull ^ salt;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

std::string shown(const Json& input)
{
    std::string text = input.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > 600 ? text.substr(0, 600) + "..." : text;
}

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    Json randomValue(int depth = 2)
    {
        switch (below(depth > 0 ? 12 : 10)) {
        case 0:
            return nullptr;
        case 1:
            return false;
        case 2:
            return true;
        case 3:
            return below(2000) - 1000;
        case 4:
            return below(2) ? Json(std::numeric_limits<std::int64_t>::max())
                            : Json(std::numeric_limits<std::uint64_t>::max());
        case 5:
            return below(3) == 0 ? -0.0 : (below(2) ? 1.5e300 : 0.25 * below(40));
        case 6:
            return randomText();
        case 7:
            return "2026-11-30 09:12:44";
        case 8:
            return Json::array();
        case 9:
            return Json::object();
        case 10: {
            Json list = Json::array();
            for (int i = below(4); i > 0; --i) {
                list.push_back(randomValue(depth - 1));
            }
            return list;
        }
        default: {
            Json map = Json::object();
            for (int i = below(4); i > 0; --i) {
                map[randomText().get<std::string>()] = randomValue(depth - 1);
            }
            return map;
        }
        }
    }

    Json randomText()
    {
        static const char* const texts[] = {"", "false", "id", "name", "o_channel_redirect", "increased",
                                            "iVBORw0KGgo=", "not base64!", "é漢字 👍", "2026-11-30T09:12:44Z", "9999-12-31T24", "max",
                                            "https://example.org/a.JPG"};
        return texts[below(int(std::size(texts)))];
    }

    // A few random changes anywhere in the document: drop a key or element, change a value's type,
    // truncate a text, wrap or stringify a value, empty a container, repeat a list element.
    Json mutate(Json document)
    {
        for (int changes = 1 + below(4); changes > 0; --changes) {
            const Spot spot = randomSpot(document);
            if (!spot.parent) {
                document = below(4) == 0 ? randomValue() : document;
                continue;
            }
            Json& node = *spot.node;
            switch (below(8)) {
            case 0:
                if (spot.parent->is_object()) {
                    spot.parent->erase(spot.key);
                } else {
                    spot.parent->erase(spot.index);
                }
                break;
            case 1:
                node = randomValue();
                break;
            case 2:
                node = below(2) ? Json(nullptr) : Json(false);
                break;
            case 3:
                if (node.is_string()) {
                    const std::string text = node.get<std::string>();
                    node = truncatedUtf8(text, below(int(text.size()) + 1));
                } else {
                    node = randomText();
                }
                break;
            case 4:
                node = below(2) ? Json::array({node}) : Json{{"id", node}};
                break;
            case 5:
                node = node.dump();
                break;
            case 6:
                node = node.is_array() ? Json::array() : Json::object();
                break;
            default:
                if (node.is_array() && !node.empty()) {
                    node.push_back(node[below(int(node.size()))]);
                } else {
                    node = randomValue();
                }
                break;
            }
        }
        return document;
    }

    // The text cut at a random place; when that does not parse, closed as far as a simple repair can.
    std::string truncatedText(const std::string& text)
    {
        std::string cut = text.substr(0, below(int(text.size()) + 1));
        if (below(2) == 0) {
            return cut;
        }
        std::string closers;
        bool inText = false;
        for (std::size_t i = 0; i < cut.size(); ++i) {
            const char c = cut[i];
            if (inText) {
                if (c == '\\') {
                    ++i;
                } else if (c == '"') {
                    inText = false;
                }
            } else if (c == '"') {
                inText = true;
            } else if (c == '{' || c == '[') {
                closers.push_back(c == '{' ? '}' : ']');
            } else if ((c == '}' || c == ']') && !closers.empty()) {
                closers.pop_back();
            }
        }
        if (inText) {
            cut += '"';
        }
        while (!cut.empty() && (cut.back() == ',' || cut.back() == ' ' || cut.back() == '\n')) {
            cut.pop_back();
        }
        if (!cut.empty() && cut.back() == ':') {
            cut += "null";
        }
        return cut + std::string(closers.rbegin(), closers.rend());
    }

private:
    // A node of the document and where it sits.
    struct Spot {
        Json* node;
        Json* parent; // none for the document itself
        std::string key;
        std::size_t index;
    };

    // A random walk down from the top, stopping at each level with a chance of one in four.
    Spot randomSpot(Json& document)
    {
        Spot spot{&document, nullptr, {}, 0};
        while ((spot.node->is_object() || spot.node->is_array()) && !spot.node->empty() && below(4) != 0) {
            Json& container = *spot.node;
            spot.parent = &container;
            if (container.is_object()) {
                auto member = container.begin();
                std::advance(member, below(int(container.size())));
                spot.key = member.key();
                spot.node = &member.value();
            } else {
                spot.index = std::size_t(below(int(container.size())));
                spot.node = &container[spot.index];
            }
        }
        return spot;
    }

    // Cuts at a character boundary so the text stays valid UTF-8.
    static std::string truncatedUtf8(const std::string& text, int length)
    {
        std::size_t end = std::size_t(length);
        while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        return text.substr(0, end);
    }

    std::mt19937_64 random_;
};

struct Tally {
    int read = 0;
    int failed = 0;
};

// Feeds one input; counts whether it read or failed and checks that nothing else happens.
void feed(const FuzzedReader& reader, const Json& input, Tally& tally)
{
    Json written;
    try {
        written = reader.readThenWrite(input);
    } catch (const json::ReadError& error) {
        ++tally.failed;
        const Result<Json> result = json::readJson([&] { return reader.readThenWrite(input); });
        EXPECT_FALSE(result.has_value());
        EXPECT_FALSE(result.error().message.isEmpty()) << error.what();
        return;
    } catch (const std::exception& error) {
        ADD_FAILURE() << reader.name << " threw something other than a read error: " << error.what()
                      << "\ninput: " << shown(input);
        return;
    }
    ++tally.read;
    // What the cache stores must read back, and settle after one trip.
    try {
        const Json again = reader.readThenWrite(written);
        // Compared as text: that also tells 100 from 100.0.
        if (reader.writtenFormReadsBackUnchanged) {
            EXPECT_EQ(again.dump(), written.dump()) << reader.name << " input: " << shown(input);
        }
        EXPECT_EQ(reader.readThenWrite(again).dump(), again.dump()) << reader.name << " input: " << shown(input);
    } catch (const std::exception& error) {
        ADD_FAILURE() << reader.name << " cannot read back its own form: " << error.what()
                      << "\nwritten: " << shown(written);
    }
}

class JsonFuzz : public ::testing::TestWithParam<FuzzedReader> {};

TEST_P(JsonFuzz, MutatedSamplesReadOrFailCleanly)
{
    const FuzzedReader& reader = GetParam();
    Tally tally;
    feed(reader, reader.sample, tally);
    ASSERT_EQ(tally.read, 1) << "the sample itself must read";

    Mutator mutator(seedOf(reader.name, 1));
    for (int i = 0; i < kMutatedInputs; ++i) {
        feed(reader, mutator.mutate(reader.sample), tally);
    }
    // Both outcomes occur: the mutations reach the required keys and leave readable records too.
    EXPECT_GT(tally.read, 1);
    EXPECT_GT(tally.failed, 0);
}

TEST_P(JsonFuzz, TruncatedTextReadsOrFailsCleanly)
{
    const FuzzedReader& reader = GetParam();
    Mutator mutator(seedOf(reader.name, 2));
    const std::string text = reader.sample.dump();
    Tally tally;
    for (int i = 0; i < kTruncatedInputs; ++i) {
        const Result<Json> parsed = json::parse(mutator.truncatedText(text));
        if (parsed) {
            feed(reader, *parsed, tally);
        } else {
            EXPECT_FALSE(parsed.error().message.isEmpty());
        }
    }
}

TEST_P(JsonFuzz, RandomValuesReadOrFailCleanly)
{
    const FuzzedReader& reader = GetParam();
    Mutator mutator(seedOf(reader.name, 3));
    Tally tally;
    for (int i = 0; i < kRandomInputs; ++i) {
        Json input = mutator.randomValue(3);
        // Half of them carry the record's own keys with random values, to get past the first check.
        if (i % 2 == 0 && reader.sample.is_object()) {
            input = Json::object();
            for (const auto& [key, value] : reader.sample.items()) {
                if (mutator.below(4) != 0) {
                    input[key] = mutator.randomValue(2);
                }
            }
        }
        feed(reader, input, tally);
    }
}

TEST_P(JsonFuzz, RecordsNestedInsideThemselvesFailCleanly)
{
    const FuzzedReader& reader = GetParam();
    Tally tally;
    for (const auto& [key, value] : reader.sample.items()) {
        if (!value.is_object()) {
            continue;
        }
        Json nested = reader.sample;
        for (int depth = 0; depth < json::NestingGuard::kMaxDepth + 8; ++depth) {
            Json outer = reader.sample;
            outer[key] = std::move(nested);
            nested = std::move(outer);
        }
        feed(reader, nested, tally);
    }
}

// The texts a damaged or tampered cache file could hold, read through the box as a feature reads its cache:
// a text that parses comes back as that value and goes on to the reader; any other (broken, or nested past
// the limit) empties the box and fails that one read, and the box goes on.
TEST_P(JsonFuzz, CachedTextsReadBackOrEmptyTheBox)
{
    const FuzzedReader& reader = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzzBox.box"));
    auto opened = BoxDatabase::open(QStringLiteral("fuzzBox"), path);
    ASSERT_TRUE(opened) << opened.error().message.toStdString();
    BoxDatabase& box = **opened;

    Mutator mutator(seedOf(reader.name, 4));
    const std::string sample = reader.sample.dump();
    std::vector<std::string> texts = {sample, std::string(json::kMaxParseDepth + 1, '[') + std::string(json::kMaxParseDepth + 1, ']')};
    for (int i = 0; i < kCachedTexts; ++i) {
        texts.push_back(i % 2 ? mutator.truncatedText(sample) : mutator.mutate(reader.sample).dump());
    }
    const auto neighbour = [&box] {
        const auto held = box.get(QStringLiteral("neighbour"));
        return held ? held->value_or(test::kAbsent) : Json("<failed>");
    };
    Tally tally;
    for (const std::string& text : texts) {
        {
            test::OtherConnection other(path);
            ASSERT_TRUE(other.storeText(QStringLiteral("record"), QByteArray::fromStdString(text)));
            ASSERT_TRUE(other.storeText(QStringLiteral("neighbour"), "1"));
        }
        const Result<std::optional<Json>> cached = box.get(QStringLiteral("record"));
        if (const Result<Json> parsed = json::parse(text)) {
            ASSERT_TRUE(cached && *cached) << text;
            EXPECT_EQ((*cached)->dump(), parsed->dump());
            feed(reader, **cached, tally);
            EXPECT_EQ(neighbour(), Json(1));
        } else {
            ASSERT_FALSE(cached) << text;
            EXPECT_EQ(cached.error().message, QStringLiteral("The box \"fuzzBox\" was damaged and has been emptied"));
            EXPECT_EQ(neighbour(), test::kAbsent);
        }
    }
    EXPECT_GT(tally.read + tally.failed, 0);
}

INSTANTIATE_TEST_SUITE_P(AllReaders, JsonFuzz, ::testing::ValuesIn(allFuzzedReaders()),
                         [](const ::testing::TestParamInfo<FuzzedReader>& info) { return info.param.name; });

} // namespace
} // namespace velmora::test
