// The conversation screen's state with 10,000 messages loaded (the assistant channel answered whole
// from the chat box): the opening itself, one pushed message put at the start, and one message changed
// in place by a partial record, each as the bus hands the notice over. The state alone, without the
// list's view.

#include "chat_room_testbed.h"
#include "discussion_samples.h"

#include "async.h"
#include "core/common/models/chat_channel_model.h"
#include "core/services/research/bus/parse_response_to_message.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace velmora {
namespace {

constexpr int kMessages = 10'000;
constexpr qint64 kFirstId = 1'000'000;

Json storeOf(qint64 channelId, qint64 first, int count)
{
    Json store{{"mail.message", Json::array()},
               {"res.partner", Json::array({bench::partnerRecord(7, "Amara Ndiaye"), bench::partnerRecord(2, "Ovik")})},
               {"ir.attachment", bench::attachmentRecords()}};
    for (qint64 id = first; id < first + count; ++id) {
        store["mail.message"].push_back(bench::messageRecord(id, channelId));
    }
    return store;
}

Json notice(const char* type, Json payload)
{
    return Json{{"id", 1}, {"message", {{"type", type}, {"payload", std::move(payload)}}}};
}

// The person's assistant channel cached with 10,000 messages, opened by the state.
struct LoadedConversation {
    test::ChatRoomTestbed bed;
    qint64 channelId = bed.botChannel();
    std::unique_ptr<ChatRoomPageState> state;
    bool ready = false;

    LoadedConversation()
    {
        ready = cache() && open();
    }

    bool cache()
    {
        Json channel = bench::channelRecord(channelId, "chat", true);
        const std::vector<Message> messages = parseResponseToMessage(storeOf(channelId, kFirstId, kMessages));
        const Json around{{"limit", ChatRoomPageState::kLimit}, {"around", kFirstId + kMessages - 1}};
        return test::await(bed.local->uploadChannels({ChatChannelModel::fromJson(channel)})).has_value()
            && test::await(bed.local->putMessagePage(channelId, messages, around)).has_value();
    }

    // A new state opens the conversation and its first page, the whole history, arrives.
    bool open()
    {
        state = std::make_unique<ChatRoomPageState>(
            ChatRoomArguments{.isBot = true},
            ChatRoomPageState::Dependencies{.chat = bed.chat,
                                            .socket = bed.socket,
                                            .users = bed.users,
                                            .configuration = bed.configuration,
                                            .describeFailure = [](const Failure&) { return QString(); }});
        state->start();
        state->getMessages(0);
        return test::waitUntil([this] { return state->pagingController().itemCount() == kMessages; });
    }
};

// The conversation opened: the channel and the first page from the chat box, which answers with the
// channel's whole cached history, read and listed.
void OpenTheCachedConversation(benchmark::State& bench)
{
    LoadedConversation conversation;
    if (!conversation.ready) {
        bench.SkipWithError("the conversation did not load");
        return;
    }
    for (auto _ : bench) {
        if (!conversation.open()) {
            bench.SkipWithError("the conversation did not load again");
            break;
        }
    }
}
BENCHMARK(OpenTheCachedConversation)->Unit(benchmark::kMillisecond);

void PushAMessage(benchmark::State& bench)
{
    LoadedConversation conversation;
    if (!conversation.ready) {
        bench.SkipWithError("the conversation did not load");
        return;
    }
    qint64 next = kFirstId + kMessages + 1; // a question: the assistant's answers name it as their parent
    for (auto _ : bench) {
        bench.PauseTiming();
        const Json pushed = notice("discuss.channel/new_message",
                                   {{"id", conversation.channelId}, {"data", storeOf(conversation.channelId, next, 1)}});
        next += 2;
        bench.ResumeTiming();
        conversation.state->applyNotification(pushed);
    }
    if (conversation.state->pagingController().itemCount() != kMessages + int(bench.iterations())) {
        bench.SkipWithError("a pushed message did not land");
    }
}
BENCHMARK(PushAMessage)->Unit(benchmark::kMicrosecond);

void UpdateAMessageInPlace(benchmark::State& bench)
{
    LoadedConversation conversation;
    if (!conversation.ready) {
        bench.SkipWithError("the conversation did not load");
        return;
    }
    // The oldest message, the last the search by id reaches.
    const qint64 target = kFirstId;
    int edits = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        const Json changed = notice(
            "mail.record/insert",
            {{"mail.message", Json::array({{{"id", target}, {"body", "<p>edit " + std::to_string(edits++) + "</p>"}}})}});
        bench.ResumeTiming();
        conversation.state->applyNotification(changed);
    }
    const QList<Message>& items = conversation.state->pagingController().items();
    if (items.back().body != QStringLiteral("<p>edit %1</p>").arg(edits - 1)) {
        bench.SkipWithError("the message was not changed in place");
    }
}
BENCHMARK(UpdateAMessageInPlace)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velmora

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
