#include "core/utils/json_element.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora::json {

namespace {

// Texts nested deeper than this (far beyond any record) are left to the general parser, which applies
// kMaxParseDepth exactly.
constexpr int kFastDepth = 256;
// A thread keeps its fast parser's buffers between texts up to this size; a larger text gets its own.
constexpr std::size_t kKeptCapacity = 8 * 1024 * 1024;

// Where each name of a map stands among its distinct names, for a reader that meets its members one by
// one: how a repeated member is found. While the map has few names (a record), a name is looked for among
// them only when a filter of hash bits has seen one like it; past kSearchedAlong names, every name is
// indexed, so a map of many names is read in time in proportion to them.
class MemberNames {
public:
    static constexpr std::size_t kSearchedAlong = 32;

    // The place of the name when an earlier member has it; otherwise none, and the name takes place
    // `count` (the number of distinct names so far). `nameAt(place)` is the name at a place below
    // kSearchedAlong.
    template <class NameAt>
    std::optional<std::size_t> earlier(std::string_view name, std::size_t count, NameAt&& nameAt)
    {
        if (count < kSearchedAlong) {
            const std::size_t bit =
                name.empty() ? 0 : (name.size() * 31 + std::size_t(name.front()) * 7 + std::size_t(name.back())) & 255;
            const bool maybeSeen = (seen_[bit >> 6] >> (bit & 63)) & 1;
            seen_[bit >> 6] |= std::uint64_t(1) << (bit & 63);
            for (std::size_t place = 0; maybeSeen && place < count; ++place) {
                if (nameAt(place) == name) {
                    return place;
                }
            }
            return std::nullopt;
        }
        if (index_.empty()) {
            for (std::size_t place = 0; place < count; ++place) {
                index_.emplace(std::string(nameAt(place)), place);
            }
        }
        if (const auto held = index_.find(name); held != index_.end()) {
            return held->second;
        }
        index_.emplace(std::string(name), count);
        return std::nullopt;
    }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::array<std::uint64_t, 4> seen_{};
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
};

// The name at a place among a map's members, for MemberNames.
std::string_view nameAt(const Json::object_t& members, std::size_t place)
{
    return members.begin()[std::ptrdiff_t(place)].first;
}

// Thrown while a parsed text is turned into a value, to leave it to the general parser.
struct LeaveToGeneralParser {};

// Turns the fast parser's document into our value exactly as the general parser makes it: member order
// kept, a repeated member's last value at its first place, non-negative integers unsigned.
Json valueOf(simdjson::dom::element element, int depth)
{
    using simdjson::dom::element_type;
    switch (element.type()) {
    case element_type::OBJECT: {
        if (depth >= kFastDepth) {
            throw LeaveToGeneralParser{};
        }
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        const simdjson::dom::object fields = element.get_object().value_unsafe();
        members.reserve(fields.size());
        MemberNames names;
        const auto nameOf = [&members](std::size_t place) { return nameAt(members, place); };
        for (const simdjson::dom::key_value_pair field : fields) {
            if (const auto place = names.earlier(field.key, members.size(), nameOf)) {
                members.begin()[std::ptrdiff_t(*place)].second = valueOf(field.value, depth + 1);
            } else {
                members.emplace_back(std::string(field.key), valueOf(field.value, depth + 1));
            }
        }
        return object;
    }
    case element_type::ARRAY: {
        if (depth >= kFastDepth) {
            throw LeaveToGeneralParser{};
        }
        Json array(Json::value_t::array);
        auto& items = array.get_ref<Json::array_t&>();
        const simdjson::dom::array elements = element.get_array().value_unsafe();
        items.reserve(elements.size());
        for (const simdjson::dom::element item : elements) {
            items.push_back(valueOf(item, depth + 1));
        }
        return array;
    }
    case element_type::STRING:
        return Json(element.get_string().value_unsafe());
    case element_type::INT64: {
        const std::int64_t number = element.get_int64().value_unsafe();
        return number >= 0 ? Json(std::uint64_t(number)) : Json(number);
    }
    case element_type::UINT64:
        return Json(element.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return Json(element.get_double().value_unsafe());
    case element_type::BOOL:
        return Json(element.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
        return Json(nullptr);
    }
    throw LeaveToGeneralParser{};
}

// "-0" is an integer to the general parser and cannot be told from 0 once parsed fast: a text that may
// hold one (a "-0" not followed by more of a number) is left to the general parser.
bool mayHoldNegativeZero(std::string_view text)
{
    for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
        const char next = at + 2 < text.size() ? text[at + 2] : ' ';
        if (!(next >= '0' && next <= '9') && next != '.' && next != 'e' && next != 'E') {
            return true;
        }
    }
    return false;
}

// The fast parser: none when the text is not valid JSON for it, or is one it leaves to the general parser.
std::optional<Json> parseFast(std::string_view text)
{
    if (mayHoldNegativeZero(text)) {
        return std::nullopt;
    }
    thread_local simdjson::dom::parser kept;
    std::optional<simdjson::dom::parser> own;
    simdjson::dom::parser& parser = text.size() <= kKeptCapacity ? kept : own.emplace();
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    try {
        return valueOf(root, 0);
    } catch (const LeaveToGeneralParser&) {
        return std::nullopt;
    }
}

// Builds the value of a text as the general parser's own builder does (a repeated member's last value at
// its first place), with repeated members found by MemberNames instead of a search along the whole map,
// and stops at a value kMaxParseDepth deep (the outermost value is at depth 0).
class ValueBuilder {
public:
    bool null() { return put(Json(nullptr)); }
    bool boolean(bool value) { return put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return put(Json(value)); }
    bool string(Json::string_t& value) { return put(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return put(Json(std::move(value))); }
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name)
    {
        if (tooDeep()) {
            return false;
        }
        Open& map = open_.back();
        auto& members = map.value->get_ref<Json::object_t&>();
        const auto nameOf = [&members](std::size_t place) { return nameAt(members, place); };
        if (const auto place = map.names.earlier(name, members.size(), nameOf)) {
            member_ = &members.begin()[std::ptrdiff_t(*place)].second;
        } else {
            members.emplace_back(std::move(name), nullptr);
            member_ = &members.back().second;
        }
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&)
    {
        return false;
    }

    bool nestedTooDeeply() const { return nestedTooDeeply_; }
    Json take() { return std::move(root_); }

private:
    // A map or list still open, and the names of its members so far (a map's).
    struct Open {
        Json* value;
        MemberNames names;
    };

    bool tooDeep()
    {
        nestedTooDeeply_ = open_.size() >= std::size_t(kMaxParseDepth);
        return nestedTooDeeply_;
    }

    // Where the value goes: the root, the end of the open list, or the member just named.
    Json* place(Json value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *open_.back().value;
        if (container.is_array()) {
            auto& items = container.get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *member_ = std::move(value);
        return member_;
    }

    bool put(Json value)
    {
        if (tooDeep()) {
            return false;
        }
        place(std::move(value));
        return true;
    }

    bool open(Json::value_t type)
    {
        if (tooDeep()) {
            return false;
        }
        Json* opened = place(Json(type));
        open_.push_back(Open{opened, {}});
        return true;
    }

    bool close()
    {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Open> open_;
    Json* member_ = nullptr;
    bool nestedTooDeeply_ = false;
};

// The general parser: every text the fast one leaves, and the errors of every text that is not JSON.
Result<Json> parseGeneral(std::string_view text)
{
    ValueBuilder builder;
    if (Json::sax_parse(text, &builder)) {
        return builder.take();
    }
    return fail(FailureKind::UnreadableReply,
                builder.nestedTooDeeply() ? QStringLiteral("JSON nested too deeply") : QStringLiteral("Invalid JSON"));
}

} // namespace

Json toJson(const Element& element)
{
    // A document's depth is within kFastDepth (JsonDocument::parse), so this never leaves it.
    return valueOf(element, 0);
}

Element NodeOps<Element>::emptyList()
{
    static const JsonDocument empty = *JsonDocument::parse("[]");
    return *empty.fast();
}

Element NodeOps<Element>::emptyMap()
{
    static const JsonDocument empty = *JsonDocument::parse("{}");
    return *empty.fast();
}

Fields::Fields(const Element& value) : value_(value)
{
    simdjson::dom::object members;
    if (value.get(members) != simdjson::SUCCESS || members.size() > kMaxIndexed) {
        return;
    }
    for (auto member = members.begin(); member != members.end(); ++member) {
        const std::string_view name = member.key();
        std::size_t slot = slotOf(name);
        while (slots_[slot].name.data()) {
            slot = (slot + 1) % kSlots;
        }
        slots_[slot] = Slot{name, member.value()};
    }
    indexed_ = true;
}

std::optional<Element> Fields::find(std::string_view key) const
{
    if (!indexed_) {
        return NodeOps<Element>::find(value_, key);
    }
    for (std::size_t slot = slotOf(key); slots_[slot].name.data(); slot = (slot + 1) % kSlots) {
        if (slots_[slot].name == key) {
            return slots_[slot].value;
        }
    }
    return std::nullopt;
}

Result<Json> parse(std::string_view text)
{
    if (std::optional<Json> value = parseFast(text)) {
        return std::move(*value);
    }
    return parseGeneral(text);
}

} // namespace velmora::json

namespace velmora {

namespace {

// Whether a map of the value names one member twice. Json keeps the last of them at the first one's place;
// such a text (never sent by the server) is held as Json rather than read in place.
bool repeatsAMember(const json::Element& value)
{
    simdjson::dom::object fields;
    simdjson::dom::array items;
    if (value.get(fields) == simdjson::SUCCESS) {
        // Until a repeat, the fields so far are the distinct names.
        std::array<std::string_view, json::MemberNames::kSearchedAlong> first;
        json::MemberNames names;
        std::size_t count = 0;
        for (auto field = fields.begin(); field != fields.end(); ++field, ++count) {
            const std::string_view name = field.key();
            if (names.earlier(name, count, [&first](std::size_t place) { return first[place]; })
                || repeatsAMember(field.value())) {
                return true;
            }
            if (count < first.size()) {
                first[count] = name;
            }
        }
    } else if (value.get(items) == simdjson::SUCCESS) {
        for (const json::Element item : items) {
            if (repeatsAMember(item)) {
                return true;
            }
        }
    }
    return false;
}

// A value that keeps alive what it points into.
std::shared_ptr<const json::Element> heldWith(std::shared_ptr<const void> owner, const json::Element& value)
{
    auto held = std::make_shared<const std::pair<std::shared_ptr<const void>, json::Element>>(std::move(owner), value);
    return std::shared_ptr<const json::Element>(held, &held->second);
}

// The fast parser's own document of the text, or none for a text it leaves to the general parser. The
// document is the caller's: it is read after other texts were parsed.
std::shared_ptr<const json::Element> parseInPlace(std::string_view text)
{
    if (json::mayHoldNegativeZero(text)) {
        return nullptr;
    }
    // Deeper texts go to the general parser, as json::parse sends them.
    const auto limited = [](std::size_t capacity) {
        simdjson::dom::parser made;
        // Should this fail, so does every parse with it, and the text goes to the general parser.
        [[maybe_unused]] const auto allocated =
            made.allocate(std::max(capacity, simdjson::dom::MINIMAL_DOCUMENT_CAPACITY), json::kFastDepth);
        return made;
    };
    thread_local simdjson::dom::parser kept = limited(0);
    std::optional<simdjson::dom::parser> own;
    simdjson::dom::parser& parser = text.size() <= json::kKeptCapacity ? kept : own.emplace(limited(text.size()));
    auto document = std::make_shared<simdjson::dom::document>();
    simdjson::dom::element root;
    if (parser.parse_into_document(*document, text.data(), text.size(), true).get(root) != simdjson::SUCCESS
        || repeatsAMember(root)) {
        return nullptr;
    }
    return heldWith(std::move(document), root);
}

} // namespace

Result<JsonDocument> JsonDocument::parse(std::string_view text)
{
    JsonDocument document;
    document.fast_ = parseInPlace(text);
    if (document.fast_) {
        return document;
    }
    Result<Json> general = json::parseGeneral(text);
    if (!general) {
        return std::unexpected(general.error());
    }
    return JsonDocument(std::move(*general));
}

JsonDocument::JsonDocument(Json value) : general_(std::move(value)) {}

JsonDocument JsonDocument::at(const json::Element& value) const
{
    JsonDocument view;
    view.fast_ = heldWith(fast_, value);
    return view;
}

bool JsonDocument::isMap() const
{
    return fast_ ? json::NodeOps<json::Element>::isObject(*fast_) : general_.is_object();
}

Json JsonDocument::toJson() const&
{
    return fast_ ? json::toJson(*fast_) : general_;
}

Json JsonDocument::toJson() &&
{
    return fast_ ? json::toJson(*fast_) : std::move(general_);
}

} // namespace velmora
