// Reading a discussion store as the server answers it: the bytes of a page of conversations parsed into
// JSON, then into messages (authors, attachments and parents joined) and channel records.

#include "core/common/models/chat_channel_model.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "core/utils/json_reading.h"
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
    qint64 id = 1000;
    while (store.dump().size() < kStoreBytes) {
        store["mail.message"].push_back(bench::messageRecord(id, 1));
        ++id;
    }
    return store.dump();
}

// The bytes read as a reply's are (json::parse), then into records.
void ParseDiscussionStore(benchmark::State& state)
{
    const std::string bytes = discussionStore();
    std::size_t messages = 0;
    for (auto _ : state) {
        const Json store = *json::parse(bytes);
        const std::vector<Message> parsed = parseResponseToMessage(store);
        std::vector<ChatChannel> channels;
        for (const Json& channel : store["discuss.channel"]) {
            channels.push_back(ChatChannelModel::fromJson(channel));
        }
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
