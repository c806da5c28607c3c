// The long assistant conversation (10,000 messages) opened from the chat box: the channel read and parsed
// when only its first page is cached and when every page is, and one pushed message merged into it.
// Each is what a caller awaits, the box's worker thread and the hop back included.

#include "async.h"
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
    return Json{{"id", kChannelId}, {"uuid", "b7e3c1d2-5a4f-4e8b-9c0d-1f2e3a4b5c11"},
                {"allow_public_upload", false}, {"anonymous_country", false}, {"anonymous_name", false},
                {"authorizedGroupFullName", false}, {"avatarCacheKey", "20261201100003"}, {"channel_type", "chat"},
                {"create_uid", 2}, {"custom_channel_name", false}, {"custom_notifications", false},
                {"defaultDisplayMode", false}, {"description", "Conversation"}, {"fetchChannelInfoState", "fetched"},
                {"from_message_id", false}, {"group_based_subscription", false}, {"is_editable", false},
                {"is_pinned", true}, {"last_interest_dt", "2026-12-01 10:00:03"}, {"memberCount", 2},
                {"message_needaction_counter", 0}, {"message_needaction_counter_bus_id", 0}, {"mute_until_dt", false},
                {"name", "Ovik"}, {"parent_channel_id", false}, {"is_locked", false}, {"is_bot", true},
                {"support_type", false}, {"is_support", false}, {"user_subchannel_uuid", false},
                {"write_date", "2026-12-01 10:00:03"}, {"messages", Json::array()}, {"members", Json::array()}};
}

Json partner(qint64 id, const char* name)
{
    return Json{{"id", id}, {"name", name}, {"email", false}, {"active", true}, {"im_status", "offline"},
                {"isInternalUser", false}, {"is_company", false}, {"userId", false}, {"write_date", "2026-11-30 08:15:02"}};
}

// A question and its markdown answer with a source and a paper, in turn; every tenth message has a PDF.
Json messageRecord(qint64 id)
{
    static const std::string answer =
        "## Choosing a sample size\n\nFor a proportion $p$ estimated with a margin of error $e$:\n\n"
        "$$n_0 = \\frac{z_{1-\\alpha/2}^2 \\, p(1-p)}{e^2}$$\n\nWith $p = 0.5$, $e = 0.05$ and 95 % confidence this "
        "gives $n_0 \\approx 385$. For a finite population of size $N$ correct it, then plan for non-response [1].";
    const bool fromAssistant = id % 2 == 1;
    Json message{{"id", id}, {"body", fromAssistant ? answer : "<p>How many people should I survey?</p>"},
                 {"date", "2026-12-01 10:00:00"}, {"create_date", "2026-12-01 10:00:00"},
                 {"write_date", "2026-12-01 10:00:03"}, {"message_type", "comment"}, {"model", "discuss.channel"},
                 {"res_id", kChannelId}, {"thread", {{"id", kChannelId}, {"model", "discuss.channel"}}},
                 {"author", {{"id", fromAssistant ? 2 : 7}, {"type", "partner"}}},
                 {"attachment_ids", id % 10 == 0 ? Json::array({311}) : Json::array()},
                 {"parentMessage", fromAssistant ? Json(id - 1) : Json(false)}, {"pinned_at", false},
                 {"reactions", Json::array()}, {"research_points", fromAssistant ? Json(5.0) : Json(nullptr)},
                 {"agent_type_id", false}, {"follow_up_questions", Json::array({"How do I handle non-response?"})},
                 {"state", "done"}};
    if (fromAssistant) {
        message["sources"] = Json::array({Json{{"id", 1}, {"title", "Sample size calculation for surveys"},
                                               {"url", "https://stats.example.org/sample-size"},
                                               {"image_urls", Json::array({"http://127.0.0.1:8069/assistant/pictures/a.png"})}}});
        message["articles"] = Json::array({Json{{"id", 5001}, {"title", "Response rates in web surveys"},
                                                {"abstract", "A meta-analysis of 112 web surveys of students."},
                                                {"authors", "L. Moreau, K. Osei"}, {"published_date", "2022-09-20"},
                                                {"journal", "Survey Methodology"}, {"url", "https://doi.example.org/x"},
                                                {"references", Json::array()}, {"keywords", Json::array()},
                                                {"points_required", 2.5}, {"state", "locked"},
                                                {"quality_tier", "premium"}, {"image_urls", Json::array()}}});
    }
    return message;
}

// The messages with ids [first, first + count), joined as a store answer joins them.
std::vector<Message> messages(qint64 first, int count)
{
    Json store{{"discuss.channel", Json::array({channelRecord()})},
               {"discuss.channel.member", Json::array()},
               {"mail.message", Json::array()},
               {"res.partner", Json::array({partner(7, "Amara Ndiaye"), partner(2, "Ovik")})},
               {"ir.attachment", Json::array({Json{{"id", 311}, {"name", "literature-review.pdf"}, {"mimetype", "application/pdf"},
                                                   {"type", "binary"}, {"isVoice", false}, {"size", 482133},
                                                   {"checksum", "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b"},
                                                   {"access_token", "c2f1e0d3-6b7a-4f7e"}}})}};
    for (qint64 id = first; id < first + count; ++id) {
        store["mail.message"].push_back(messageRecord(id));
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
