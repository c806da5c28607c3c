// The long assistant conversation (10,000 messages) opened from the chat box: the channel read and parsed
// when only its first page is cached and when every page is, and one pushed message merged into it.
// Each is what a caller awaits, the box's worker thread and the hop back included.

#include "async.h"
#include "discussion_samples.h"
#include "core/common/models/chat_channel_model.h"
#include "core/data/box_store.h"
#include "core/services/research/bus/parse_response_to_message.h"
#include "features/chat/data/source/local/chat_local_data_source_impl.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace velmora {
namespace {

constexpr qint64 kChannelId = 1;
constexpr int kLongChannelMessages = 10'000;
constexpr int kPageSize = 30;

Json channelRecord()
{
    return bench::channelRecord(kChannelId, "chat", true);
}

// The messages with ids [first, first + count), joined as a store answer joins them.
std::vector<Message> messages(qint64 first, int count)
{
    Json store{{"discuss.channel", Json::array({channelRecord()})},
               {"discuss.channel.member", Json::array()},
               {"mail.message", Json::array()},
               {"res.partner", Json::array({bench::partnerRecord(7, "Amara Ndiaye"), bench::partnerRecord(2, "Ovik")})},
               {"ir.attachment", bench::attachmentRecords()}};
    for (qint64 id = first; id < first + count; ++id) {
        store["mail.message"].push_back(bench::messageRecord(id, kChannelId));
    }
    return parseResponseToMessage(store);
}

// A chat box in a fresh folder holding the long channel with its newest `cachedMessages` messages.
struct CachedChannel {
    QTemporaryDir folder;
    BoxStore store{folder.path()};
    std::shared_ptr<Box> box = *test::await(store.openBox(QStringLiteral("chatBox")));
    ChatLocalDataSourceImpl local{box};
    bool ready = false;

    explicit CachedChannel(int cachedMessages)
    {
        const bool listed = test::await(local.uploadChannels({ChatChannelModel::fromJson(channelRecord())})).has_value();
        const auto merged = test::await(local.updateChannelMessages(
            kChannelId, messages(kLongChannelMessages - cachedMessages + 1, cachedMessages), true));
        ready = listed && merged && *merged == ChatLocalDataSource::Merge::merged;
    }
};

// Opening the channel: the box read and every cached message parsed into the channel.
void OpenCachedChannel(benchmark::State& state)
{
    const int cached = int(state.range(0));
    CachedChannel channel(cached);
    if (!channel.ready) {
        state.SkipWithError("the channel could not be cached");
        return;
    }
    for (auto _ : state) {
        const std::vector<ChatChannel> channels = test::await(channel.local.loadChannels());
        if (channels.size() != 1 || channels.front().messages.size() != std::size_t(cached)) {
            state.SkipWithError("the cached channel was not read whole");
            break;
        }
        benchmark::DoNotOptimize(channels);
    }
    state.counters["messages"] = double(cached);
}
// The first page only, then all pages of the long conversation.
BENCHMARK(OpenCachedChannel)->Arg(kPageSize)->Arg(kLongChannelMessages)->Unit(benchmark::kMillisecond);

// One message pushed by the bus merged into the channel with all its pages cached: one read-modify-write
// of that channel's key.
void MergePushedMessage(benchmark::State& state)
{
    CachedChannel channel(kLongChannelMessages);
    if (!channel.ready) {
        state.SkipWithError("the channel could not be cached");
        return;
    }
    qint64 nextId = kLongChannelMessages + 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Message> pushed = messages(nextId++, 1);
        state.ResumeTiming();
        const auto merged = test::await(channel.local.updateChannelMessages(kChannelId, std::move(pushed), true));
        if (!merged || *merged != ChatLocalDataSource::Merge::merged) {
            state.SkipWithError("the pushed message was not merged");
            break;
        }
    }
}
BENCHMARK(MergePushedMessage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora
