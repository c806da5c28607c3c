#pragma once

#include "core/state/bloc.h"
#include "features/library/domain/usecases/library_use_cases.h"
#include "features/library/presentation/bloc/library_event.h"
#include "features/library/presentation/bloc/library_state.h"

#include <functional>
#include <memory>

namespace velmora {

class AppUserCubit;

// The one state holder of the learning library, for the whole run: the learning hub, the templates
// and guidelines tabs and the course detail add their events here and follow its states. Events run
// concurrently (none is dropped, queued or restarted), so two reads in flight emit their states in
// the order their answers arrive; each answer carries its request's number and key. At sign-out it
// goes back to LibraryInitial, and answers to what the previous person asked are dropped.
class LibraryBloc final : public Bloc<LibraryState, LibraryEvent> {
public:
    struct UseCases {
        std::shared_ptr<GetCourses> getCourses;
        std::shared_ptr<GetGuildeLines> getGuidelines;
        std::shared_ptr<GetTemplateCategories> getTemplateCategories;
        std::shared_ptr<GetTemplates> getTemplates;
        std::shared_ptr<UpdateCourse> updateCourse;
    };

    LibraryBloc(UseCases useCases, AppUserCubit& users);

private:
    QCoro::Task<> onGetCourses(std::shared_ptr<const LibraryGetCourses> event, EventEmitter emitter);
    QCoro::Task<> onAddViewedCourse(std::shared_ptr<const LibraryAddViewedCourse> event, EventEmitter emitter);
    QCoro::Task<> onGetTemplateCategories(std::shared_ptr<const LibraryGetTemplateCategories> event, EventEmitter emitter);
    QCoro::Task<> onGetTemplates(std::shared_ptr<const LibraryGetTemplates> event, EventEmitter emitter);
    QCoro::Task<> onGetGuidelines(std::shared_ptr<const LibraryGetGuidelines> event, EventEmitter emitter);

    // Emits `loading` (when there is one), awaits the operation `start` begins, then emits the state
    // `fold` makes of its result (an error thrown instead is a failure too; a null state emits
    // nothing), unless the holder went or the person signed out meanwhile.
    template <class Value>
    QCoro::Task<> perform(EventEmitter emitter, StatePtr loading, std::function<QCoro::Task<Result<Value>>()> start,
                          std::function<StatePtr(Result<Value>)> fold);

    UseCases useCases_;
    // Counts the sign-outs: a run begun before one does not emit after it.
    quint64 session_ = 0;
};

} // namespace velmora
