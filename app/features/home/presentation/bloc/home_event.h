#pragma once

#include "core/state/operation_id.h"
#include "features/chat/domain/usecases/chat_use_cases.h"
#include "features/library/domain/usecases/library_use_cases.h"

namespace velmora {

// What may be asked of HomeBloc.
class HomeEvent : public EventBase {};

class HomeGetCourses final : public HomeEvent {
public:
    explicit HomeGetCourses(GetCoursesParams params) : params(std::move(params)) {}
    const GetCoursesParams params;
};

class HomeGetTemplates final : public HomeEvent {
public:
    explicit HomeGetTemplates(GetTemplatesParams params) : params(std::move(params)) {}
    const GetTemplatesParams params;
};

// The messages of one conversation: the channel is found first, then one page of its messages
// (`query` as the chat's message read takes it).
class HomeGetMessages final : public HomeEvent {
public:
    HomeGetMessages(GetChannelParams channel, Json query) : channel(std::move(channel)), query(std::move(query)) {}
    const GetChannelParams channel;
    const Json query;
};

} // namespace velmora
