/*
 * Registers three operations, one for each event type, each made of a loading state, a call, and a
 * success or failure state. Courses and templates take a single request; messages take two in
 * sequence, as the page is asked for by the id of the channel found first. The constructor only
 * sets this up; the calls run later, when events arrive.
 */
#include "features/home/presentation/bloc/home_bloc.h"

namespace velmora {

namespace {

// What the messages operation answers: the conversation found, and one page of its messages.
struct Conversation {
    ChatChannel channel;
    std::vector<Message> messages;
};

} // namespace

HomeBloc::HomeBloc(UseCases useCases, AppUserCubit& users, QObject* parent)
    : Bloc(std::make_shared<const HomeInitial>(), users, parent), useCases_(std::move(useCases))
{
    // The call lambdas hold their own copies of the shared pointers, so a running call does not
    // reach through this object for its use case. They copy from the member, as the constructor's
    // parameter has been moved from.
    operation<HomeGetCourses, CourseResponse>({
        .loading = emits<HomeCoursesLoading>(),
        .call = [getCourses = useCases_.getCourses](const HomeGetCourses& event, auto&) { return getCourses->call(event.params); },
        .success = emits<HomeCoursesSuccess>(),
        .failure = emits<HomeCoursesFailure>(),
    });
    operation<HomeGetTemplates, TemplateResponse>({
        .loading = emits<HomeTemplatesLoading>(),
        .call = [getTemplates = useCases_.getTemplates](const HomeGetTemplates& event, auto&) {
            return getTemplates->call(event.params);
        },
        .success = emits<HomeTemplatesSuccess>(),
        .failure = emits<HomeTemplatesFailure>(),
    });
    operation<HomeGetMessages, Conversation>({
        .loading = emits<HomeGetMessagesLoading>(),
        .call = [getChannel = useCases_.getChannel, getMessages = useCases_.getMessages](
                    const HomeGetMessages& event, const EventEmitter& emitter) -> QCoro::Task<Result<Conversation>> {
            // Parameters are made outside the co_await expressions: g++ 12 destroys temporaries made
            // inside one twice.
            GetChannelParams channelParams = event.channel;
            auto channel = co_await getChannel->call(std::move(channelParams));
            if (!channel) {
                // A failed first request ends the operation with its own error, and no messages
                // are asked for.
                co_return std::unexpected(channel.error());
            }
            // The emitter can become done while the first request is awaited, so it is checked
            // between the two.
            if (emitter.isDone()) {
                co_return std::unexpected(Failure{}); // not shown: no page is asked for
            }
            GetMessagesParams messagesParams{.channelId = channel->id, .query = event.query};
            auto messages = co_await getMessages->call(std::move(messagesParams));
            if (!messages) {
                co_return std::unexpected(messages.error());
            }
            co_return Conversation{std::move(*channel), std::move(*messages)};
        },
        .success = [](const EventEmitter& emitter, const auto&, Conversation conversation) {
            // Both parts go into one state, so a listener gets the channel and its messages
            // together.
            emitter.emitNew<HomeGetMessagesSuccess>(std::move(conversation.channel), std::move(conversation.messages));
        },
        .failure = emits<HomeGetMessagesFailure>(),
    });
}

} // namespace velmora
