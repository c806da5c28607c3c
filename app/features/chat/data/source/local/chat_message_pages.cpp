#include "features/chat/data/source/local/chat_message_pages.h"

#include "core/utils/json_reading.h"
#include "features/chat/data/source/local/chat_local_db_keys.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmora {

namespace {

constexpr auto kPages = "message_pages";

// Far past the pages of any conversation: a page number beyond it (or below zero) is damage, and counting
// on from the largest one never overflows.
constexpr qint64 kLastPageNumber = std::numeric_limits<std::int32_t>::max();

// One page as the channel's record lists it: the ids it spans and how many messages it holds.
struct PageRef {
    qint64 page = 0;
    qint64 first = 0;
    qint64 last = 0;
    qint64 count = 0;
};

using Messages = std::vector<Json>;

std::optional<qint64> idOf(const Json& message)
{
    return message.is_object() ? json::typedOrNone<qint64>(message, "id") : std::nullopt;
}

QString writeDateOf(const Json& message)
{
    return json::typedOr<QString>(message, "write_date", QString());
}

qint64 idIn(const Json& message)
{
    return message.at("id").get<qint64>();
}

std::vector<PageRef> pagesOf(const Json& stored)
{
    std::vector<PageRef> pages;
    for (const Json& entry : json::required<json::List>(stored, kPages)) {
        json::expectMap(entry, "a message page");
        const qint64 page = json::required<qint64>(entry, "page");
        if (page < 0 || page > kLastPageNumber) {
            throw json::ReadError("a message page's number is out of bounds");
        }
        pages.push_back({.page = page,
                         .first = json::required<qint64>(entry, "first"),
                         .last = json::required<qint64>(entry, "last"),
                         .count = json::required<qint64>(entry, "count")});
    }
    return pages;
}

Json toJson(const std::vector<PageRef>& pages)
{
    Json list = Json::array();
    for (const PageRef& ref : pages) {
        list.push_back(Json{{"page", ref.page}, {"first", ref.first}, {"last", ref.last}, {"count", ref.count}});
    }
    return list;
}

// The pages a stored record lists, as far as they can be read: the keys to remove when it is replaced.
std::vector<qint64> pageNumbersOf(const std::optional<Json>& stored)
{
    std::vector<qint64> numbers;
    const Json* pages = stored ? json::find(*stored, kPages) : nullptr;
    if (pages && pages->is_array()) {
        for (const Json& entry : *pages) {
            if (const auto page = entry.is_object() ? json::typedOrNone<qint64>(entry, "page") : std::nullopt) {
                numbers.push_back(*page);
            }
        }
    }
    return numbers;
}

// The messages ordered by id, one per id (the first given wins). Entries without an id (none, or
// damage) cannot be placed and are left out; a channel read skips them too.
Messages sortedById(Json list)
{
    Messages messages;
    if (!list.is_array()) {
        return messages;
    }
    std::unordered_set<qint64> seen;
    for (Json& message : list) {
        const auto id = idOf(message);
        if (id && seen.insert(*id).second) {
            messages.push_back(std::move(message));
        }
    }
    std::stable_sort(messages.begin(), messages.end(), [](const Json& a, const Json& b) { return idIn(a) < idIn(b); });
    return messages;
}

// Puts the given messages (one per id, ordered by id) into the held ones (ordered by id): a held copy is
// replaced unless it was written later.
Messages mergedInto(Messages held, const Messages& given)
{
    std::unordered_map<qint64, std::size_t> position;
    for (std::size_t i = 0; i < held.size(); ++i) {
        position.emplace(idIn(held[i]), i);
    }
    bool appendedOnly = true;
    const qint64 lastHeld = held.empty() ? 0 : idIn(held.back());
    for (const Json& message : given) {
        const auto at = position.find(idIn(message));
        if (at == position.end()) {
            appendedOnly = appendedOnly && (held.empty() || idIn(message) > lastHeld);
            held.push_back(message);
        } else if (!(writeDateOf(held[at->second]) > writeDateOf(message))) {
            held[at->second] = message; // the copy written last wins: a page fetched before a push does not undo it
        }
    }
    if (!appendedOnly) {
        std::stable_sort(held.begin(), held.end(), [](const Json& a, const Json& b) { return idIn(a) < idIn(b); });
    }
    return held;
}

// Full pages from the oldest, the rest in the newest: a conversation that grows at its end fills its
// last page before it starts another.
std::vector<Messages> chunked(Messages messages)
{
    std::vector<Messages> pages;
    for (std::size_t start = 0; start < messages.size(); start += ChatMessagePages::kCapacity) {
        const std::size_t end = std::min(messages.size(), start + ChatMessagePages::kCapacity);
        pages.emplace_back(std::make_move_iterator(messages.begin() + std::ptrdiff_t(start)),
                           std::make_move_iterator(messages.begin() + std::ptrdiff_t(end)));
    }
    return pages;
}

PageRef writePage(BoxBatch& batch, qint64 channelId, qint64 page, Messages messages)
{
    const PageRef ref{.page = page, .first = idIn(messages.front()), .last = idIn(messages.back()), .count = qint64(messages.size())};
    batch.put(ChatLocalDbKeys::messagePage(channelId, page), Json(std::move(messages)));
    return ref;
}

// The page a message of this id goes to: the one whose span holds it, else the one before the gap it
// falls in (the first page for an id older than all).
std::size_t pageFor(const std::vector<PageRef>& pages, qint64 id)
{
    const auto after = std::upper_bound(pages.begin(), pages.end(), id, [](qint64 value, const PageRef& ref) { return value < ref.first; });
    return after == pages.begin() ? 0 : std::size_t(after - pages.begin() - 1);
}

} // namespace

void ChatMessagePages::put(BoxBatch& batch, qint64 channelId, Json channel, const std::optional<Json>& stored)
{
    Json messages = Json::array();
    if (const auto held = channel.find("messages"); held != channel.end()) {
        messages = std::move(*held);
        channel.erase(held);
    }
    std::vector<PageRef> pages;
    for (Messages& page : chunked(sortedById(std::move(messages)))) {
        pages.push_back(writePage(batch, channelId, qint64(pages.size()), std::move(page)));
    }
    for (const qint64 number : pageNumbersOf(stored)) {
        if (number < 0 || number >= qint64(pages.size())) {
            batch.remove(ChatLocalDbKeys::messagePage(channelId, number));
        }
    }
    channel[kPages] = toJson(pages);
    batch.put(ChatLocalDbKeys::channel(channelId), std::move(channel));
}

void ChatMessagePages::remove(BoxBatch& batch, qint64 channelId, const std::optional<Json>& stored)
{
    for (const qint64 number : pageNumbersOf(stored)) {
        batch.remove(ChatLocalDbKeys::messagePage(channelId, number));
    }
    batch.remove(ChatLocalDbKeys::channel(channelId));
}

bool ChatMessagePages::holdsMessages(const Json& stored)
{
    return stored.is_object() && !stored.contains(kPages);
}

Json ChatMessagePages::read(qint64 channelId, Json stored, const BoxReader& reader)
{
    if (holdsMessages(stored)) {
        return stored;
    }
    Json messages = Json::array();
    for (const PageRef& ref : pagesOf(stored)) {
        std::optional<Json> page = reader(ChatLocalDbKeys::messagePage(channelId, ref.page));
        if (!page || !page->is_array()) {
            throw json::ReadError("a page of the channel's messages is missing");
        }
        for (Json& message : *page) {
            messages.push_back(std::move(message));
        }
    }
    stored.erase(kPages);
    stored["messages"] = std::move(messages);
    return stored;
}

bool ChatMessagePages::merge(BoxBatch& batch, qint64 channelId, const Json& messages, bool messagesLoaded,
                             const BoxReader& reader)
{
    std::optional<Json> stored = reader(ChatLocalDbKeys::channel(channelId));
    if (!stored || !stored->is_object()) {
        return false;
    }
    const Messages given = sortedById(messages);
    if (holdsMessages(*stored)) {
        // Written before pages existed: its messages and the given ones become its pages.
        Json channel = std::move(*stored);
        Json held = Json::array();
        if (const auto list = channel.find("messages"); list != channel.end() && list->is_array()) {
            held = std::move(*list);
        }
        channel["messages"] = Json(mergedInto(sortedById(std::move(held)), given));
        channel["messages_loaded"] = messagesLoaded;
        put(batch, channelId, std::move(channel), std::nullopt);
        return true;
    }
    std::vector<PageRef> pages;
    try {
        pages = pagesOf(*stored);
    } catch (const json::ReadError&) {
        return false; // a damaged record: the channel is fetched anew
    }
    // The given messages by the page they go to, handled from the last page so the list's places hold.
    std::vector<std::pair<std::size_t, Messages>> byPage;
    for (const Json& message : given) {
        const std::size_t page = pages.empty() ? 0 : pageFor(pages, idIn(message));
        if (byPage.empty() || byPage.back().first != page) {
            byPage.emplace_back(page, Messages());
        }
        byPage.back().second.push_back(message);
    }
    qint64 nextNumber = 0;
    for (const PageRef& ref : pages) {
        nextNumber = std::max(nextNumber, ref.page + 1);
    }
    for (auto entry = byPage.rbegin(); entry != byPage.rend(); ++entry) {
        const std::size_t index = entry->first;
        Messages held;
        if (index < pages.size()) {
            std::optional<Json> page = reader(ChatLocalDbKeys::messagePage(channelId, pages[index].page));
            if (!page || !page->is_array()) {
                return false; // a page is missing: the channel is fetched anew
            }
            held = sortedById(std::move(*page));
        }
        std::vector<PageRef> written;
        for (Messages& part : chunked(mergedInto(std::move(held), entry->second))) {
            const qint64 number = written.empty() && index < pages.size() ? pages[index].page : nextNumber++;
            written.push_back(writePage(batch, channelId, number, std::move(part)));
        }
        if (index < pages.size()) {
            pages.erase(pages.begin() + std::ptrdiff_t(index));
        }
        pages.insert(pages.begin() + std::ptrdiff_t(std::min(index, pages.size())), written.begin(), written.end());
    }
    (*stored)[kPages] = toJson(pages);
    (*stored)["messages_loaded"] = messagesLoaded;
    batch.put(ChatLocalDbKeys::channel(channelId), std::move(*stored));
    return true;
}

} // namespace velmora
