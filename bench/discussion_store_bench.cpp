// Reading a discussion store as the server answers it: the bytes of a page of conversations parsed into
// JSON, then into messages (authors, attachments and parents joined) and channel records.

#include "core/common/models/chat_channel_model.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "core/utils/json_element.h"
#include "discussion_samples.h"

#include <benchmark/benchmark.h>

#include <string>

namespace velmora {
namespace {

constexpr std::size_t kStoreBytes = 1024 * 1024;

// A conversation of questions and markdown answers with sources and papers, about 1 MB of JSON text.
std::string discussionStore()
{
    Json store{{"discuss.channel", Json::array({bench::channelRecord(1, "chat", true), bench::channelRecord(2, "channel", false)})},
               {"discuss.channel.member", Json::array()},
               {"mail.message", Json::array()},
               {"res.partner", Json::array({bench::partnerRecord(7, "Amara Ndiaye"), bench::partnerRecord(2, "Ovik")})},
               {"ir.attachment", bench::attachmentRecords()}};
    // Grown by each message's own text and its separator, not by writing the whole store each time.
    std::size_t size = store.dump().size();
    for (qint64 id = 1000; size < kStoreBytes; ++id) {
        Json message = bench::messageRecord(id, 1);
        size += message.dump().size() + 1;
        store["mail.message"].push_back(std::move(message));
    }
    return store.dump();
}

// The channels of the store, each read by the channel reader.
template <class Node>
std::vector<ChatChannel> channelsOf(const Node& store)
{
    return json::listOf(json::nullOrInPlace<json::List>(store, "discuss.channel"), json::readRecord<ChatChannelModel, Node>);
}

// The bytes read as a reply's are (parsed once, read in place), then into records.
void ParseDiscussionStore(benchmark::State& state)
{
    const std::string bytes = discussionStore();
    std::size_t messages = 0;
    for (auto _ : state) {
        const JsonDocument store = *JsonDocument::parse(bytes);
        const std::vector<Message> parsed = parseResponseToMessage(store);
        const std::vector<ChatChannel> channels = readDocument(store, [](const auto& root) { return channelsOf(root); });
        messages = parsed.size();
        benchmark::DoNotOptimize(channels);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
    state.counters["messages"] = double(messages);
}
BENCHMARK(ParseDiscussionStore)->Unit(benchmark::kMillisecond);

// The share of the JSON text parser alone, for comparison.
void ParseDiscussionStoreText(benchmark::State& state)
{
    const std::string bytes = discussionStore();
    for (auto _ : state) {
        benchmark::DoNotOptimize(json::parse(bytes));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(ParseDiscussionStoreText)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
