#pragma once

#include "core/state/bloc.h"
#include "features/library/domain/usecases/library_use_cases.h"
#include "features/library/presentation/bloc/library_event.h"
#include "features/library/presentation/bloc/library_state.h"

#include <memory>

namespace velmora {

class AppUserCubit;

// The one state holder of the learning library, for the whole run: the learning hub, the templates
// and guidelines tabs and the course detail add their events here and follow its states. Events run
// concurrently (none is dropped, queued or restarted), so two reads in flight emit their states in
// the order their answers arrive; each answer carries its request's operation id and key. Whatever
// goes wrong, a read ends in its failure state. At sign-out it goes back to LibraryInitial, and
// answers to what the previous person asked are dropped.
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
    UseCases useCases_;
};

} // namespace velmora
