#pragma once

#include "core/state/bloc.h"
#include "features/chat/domain/usecases/chat_use_cases.h"
#include "features/home/presentation/bloc/home_event.h"
#include "features/home/presentation/bloc/home_state.h"
#include "features/library/domain/usecases/library_use_cases.h"

#include <memory>

namespace velmora {

class AppUserCubit;

// The home tab's state holder, one for the run: the library's courses and templates and the messages
// of a conversation. Every event starts at once (nothing is dropped or queued); whatever goes wrong,
// the operation ends in its failure state. At sign-out it goes back to HomeInitial, and answers to
// what the previous person asked are dropped.
class HomeBloc final : public Bloc<HomeState, HomeEvent> {
public:
    struct UseCases {
        std::shared_ptr<GetCourses> getCourses;
        std::shared_ptr<GetTemplates> getTemplates;
        std::shared_ptr<GetChannel> getChannel;
        std::shared_ptr<GetMessages> getMessages;
    };

    HomeBloc(UseCases useCases, AppUserCubit& users, QObject* parent = nullptr);

private:
    UseCases useCases_;
};

} // namespace velmora
