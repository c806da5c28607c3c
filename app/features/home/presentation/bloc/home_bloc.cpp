#include "features/home/presentation/bloc/home_bloc.h"

namespace velmora {

HomeBloc::HomeBloc(UseCases useCases, QObject* parent)
    : Bloc(std::make_shared<const HomeInitial>(), parent), useCases_(std::move(useCases))
{
    onCatching(&HomeBloc::onGetCourses, failWith<HomeCoursesFailure>());
    onCatching(&HomeBloc::onGetTemplates, failWith<HomeTemplatesFailure>());
    onCatching(&HomeBloc::onGetMessages, failWith<HomeGetMessagesFailure>());
}

QCoro::Task<> HomeBloc::onGetCourses(std::shared_ptr<const HomeGetCourses> event, EventEmitter emitter)
{
    const auto getCourses = useCases_.getCourses;
    GetCoursesParams params = event->params;
    emitter.emitNew<HomeCoursesLoading>();
    auto courses = co_await getCourses->call(std::move(params));
    if (emitter.isDone()) {
        co_return;
    }
    if (!courses) {
        emitter.emitNew<HomeCoursesFailure>(courses.error());
        co_return;
    }
    emitter.emitNew<HomeCoursesSuccess>(std::move(*courses));
}

QCoro::Task<> HomeBloc::onGetTemplates(std::shared_ptr<const HomeGetTemplates> event, EventEmitter emitter)
{
    const auto getTemplates = useCases_.getTemplates;
    GetTemplatesParams params = event->params;
    emitter.emitNew<HomeTemplatesLoading>();
    auto templates = co_await getTemplates->call(std::move(params));
    if (emitter.isDone()) {
        co_return;
    }
    if (!templates) {
        emitter.emitNew<HomeTemplatesFailure>(templates.error());
        co_return;
    }
    emitter.emitNew<HomeTemplatesSuccess>(std::move(*templates));
}

QCoro::Task<> HomeBloc::onGetMessages(std::shared_ptr<const HomeGetMessages> event, EventEmitter emitter)
{
    const auto getChannel = useCases_.getChannel;
    const auto getMessages = useCases_.getMessages;
    // Parameters are made outside the co_await expressions: g++ 12 destroys temporaries made inside
    // one twice.
    GetChannelParams channelParams = event->channel;
    emitter.emitNew<HomeGetMessagesLoading>();
    auto channel = co_await getChannel->call(std::move(channelParams));
    if (emitter.isDone()) {
        co_return;
    }
    if (!channel) {
        emitter.emitNew<HomeGetMessagesFailure>(channel.error());
        co_return;
    }
    GetMessagesParams messagesParams{.channelId = channel->id, .query = event->query};
    auto messages = co_await getMessages->call(std::move(messagesParams));
    if (emitter.isDone()) {
        co_return;
    }
    if (!messages) {
        emitter.emitNew<HomeGetMessagesFailure>(messages.error());
        co_return;
    }
    emitter.emitNew<HomeGetMessagesSuccess>(std::move(*channel), std::move(*messages));
}

} // namespace velmora
