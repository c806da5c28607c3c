/*
 * Carries the results of three home reads, courses, templates and one conversation's messages,
 * from HomeBloc to its listeners. A success state holds its data in const members that are filled
 * once by move, so listeners can share one state object without changing it for each other. The
 * failures share one base, so a listener can handle them together through HomeFailureState or
 * apart by their own types.
 */
#pragma once

#include "core/common/entity/chat_channel.h"
#include "core/common/entity/message.h"
#include "core/common/response/course_response.h"
#include "core/common/response/template_response.h"
#include "core/error/failure.h"
#include "core/state/state_holder.h"

#include <vector>

namespace velmora {

// What HomeBloc tells its listeners: one Loading, success and Failure per operation. Every emission is
// a new object and reaches the listeners.
class HomeState : public StateBase {};

// The failure states: a screen shows failureText(failure).
class HomeFailureState : public HomeState {
public:
    explicit HomeFailureState(Failure failure) : failure(std::move(failure)) {}
    const Failure failure;
};

class HomeInitial final : public HomeState {};

class HomeCoursesLoading final : public HomeState {};
class HomeCoursesSuccess final : public HomeState {
public:
    // The argument is taken by value and moved in. A const member cannot be moved out again, so a
    // listener that needs the data elsewhere copies it.
    explicit HomeCoursesSuccess(CourseResponse courses) : courses(std::move(courses)) {}
    const CourseResponse courses;
};
class HomeCoursesFailure final : public HomeFailureState {
public:
    using HomeFailureState::HomeFailureState;
};

class HomeTemplatesLoading final : public HomeState {};
class HomeTemplatesSuccess final : public HomeState {
public:
    explicit HomeTemplatesSuccess(TemplateResponse templates) : templates(std::move(templates)) {}
    const TemplateResponse templates;
};
class HomeTemplatesFailure final : public HomeFailureState {
public:
    using HomeFailureState::HomeFailureState;
};

class HomeGetMessagesLoading final : public HomeState {};
class HomeGetMessagesSuccess final : public HomeState {
public:
    // The channel travels with its messages, so a listener can open the conversation without
    // finding it again.
    HomeGetMessagesSuccess(ChatChannel channel, std::vector<Message> messages)
        : channel(std::move(channel)), messages(std::move(messages))
    {
    }
    const ChatChannel channel;
    const std::vector<Message> messages;
};
class HomeGetMessagesFailure final : public HomeFailureState {
public:
    using HomeFailureState::HomeFailureState;
};

} // namespace velmora
