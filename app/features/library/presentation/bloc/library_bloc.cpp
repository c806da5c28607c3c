/*
 * Ties each library event to the use case that serves it and to the states that answer it, all set
 * up once in the constructor. For each event type an operation names the use case call, what to
 * emit on success and on failure and, for the reads, a loading state. The handlers share no data:
 * the page, category or country in an answer is read back from the event that asked, which keeps
 * reads that run at the same time apart.
 */
#include "features/library/presentation/bloc/library_bloc.h"

#include "core/common/cubits/app_user_cubit.h"

namespace velmora {

// The operations below copy their use case out of useCases_, so the member has to be filled before
// the body runs. Each copy is a shared_ptr, which keeps its use case alive as long as the
// operation holds it.
LibraryBloc::LibraryBloc(UseCases useCases, AppUserCubit& users)
    : Bloc(std::make_shared<const LibraryInitial>(), users), useCases_(std::move(useCases))
{
    // The first type is the event that starts the operation, the second the value its success
    // handler receives.
    operation<LibraryGetCourses, CourseResponse>({
        .loading = emits<LibraryCoursesLoading>(),
        .call = [useCase = useCases_.getCourses](const LibraryGetCourses& event, auto&) {
            return useCase->call(GetCoursesParams{.page = event.page, .forceRemote = event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const LibraryGetCourses& event, CourseResponse page) {
            // The inner braces fill the base part of the answer, the outer ones its own field: a
            // request for page 2 gives page = 2 and that page's courses.
            emitter.emitNew<LibraryCoursesSuccess>(LibraryCoursesAnswer{{event.page}, std::move(page.courses)});
        },
        .failure = [](const EventEmitter& emitter, const LibraryGetCourses& event, Failure failure) {
            emitter.emitNew<LibraryCoursesFailure>(LibraryCoursesPage{event.page}, std::move(failure));
        },
    });
    // Nobody waits on a mark: one the server did not save changes nothing on screen.
    operation<LibraryAddViewedCourse, qint64>({
        .call = [useCase = useCases_.updateCourse](const LibraryAddViewedCourse& event, auto&) {
            // The server's command that links the partner to the course's viewers.
            UpdateCourseParams params{.courseId = event.courseId,
                                      .values = Json{{"viewed_partner_ids", Json::array({Json::array({4, event.partnerId})})}}};
            // For partner 7 the values read {"viewed_partner_ids": [[4, 7]]}: a list of commands,
            // here with a single one, which is why the arrays are nested.
            return useCase->call(std::move(params));
        },
        .success = [](const EventEmitter& emitter, const auto&, qint64 saved) {
            // The id comes from the server's answer, not from the event, so the state names the
            // course that was really saved.
            emitter.emitNew<LibraryAddViewedCourseSuccess>(LibraryViewedCourse{saved});
        },
        .failure = [](const EventEmitter&, const auto&, Failure) {},
    });
    // The loading state is the same type as for a page of templates, so a listener cannot tell the
    // two reads apart by type alone. The failure needs no handler of its own, as a categories
    // request has no page or category to hand back.
    operation<LibraryGetTemplateCategories, std::vector<TemplateCategory>>({
        .loading = emits<LibraryTemplatesLoading>(),
        .call = [useCase = useCases_.getTemplateCategories](const LibraryGetTemplateCategories& event, auto&) {
            return useCase->call(GetTemplateCategoriesParams{.forceRemote = event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const auto&, std::vector<TemplateCategory> categories) {
            emitter.emitNew<LibraryTemplateCategoriesSuccess>(LibraryCategoriesAnswer{std::move(categories)});
        },
        .failure = emits<LibraryTemplateCategoriesFailure>(),
    });
    operation<LibraryGetTemplates, TemplateResponse>({
        .loading = emits<LibraryTemplatesLoading>(),
        .call = [useCase = useCases_.getTemplates](const LibraryGetTemplates& event, auto&) {
            // The category is passed on even when it is unset, so templatesOfCategory has to give
            // the condition for every category as well.
            return useCase->call(GetTemplatesParams{
                .domain = templatesOfCategory(event.category), .page = event.page, .forceRemote = event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const LibraryGetTemplates& event, TemplateResponse page) {
            // The base fields go in the order they are declared, category and then page. The
            // category is copied because the event is const, while the records are moved out of
            // the answer.
            emitter.emitNew<LibraryTemplatesSuccess>(
                LibraryTemplatesAnswer{{event.category, event.page}, std::move(page.templates)});
        },
        .failure = [](const EventEmitter& emitter, const LibraryGetTemplates& event, Failure failure) {
            emitter.emitNew<LibraryTemplatesFailure>(LibraryTemplatesPage{event.category, event.page}, std::move(failure));
        },
    });
    operation<LibraryGetGuidelines, GuidelineResponse>({
        .loading = emits<LibraryGuidelinesLoading>(),
        .call = [useCase = useCases_.getGuidelines](const LibraryGetGuidelines& event, auto&) {
            // The country code is a plain text here, with no value for "no country". The sender
            // has to check first, as GuidelinesPage does by adding no event without a country.
            return useCase->call(GetGuildeLinesParams{
                .domain = institutesOfCountry(event.countryCode), .page = event.page, .forceRemote = event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const LibraryGetGuidelines& event, GuidelineResponse page) {
            emitter.emitNew<LibraryGuidelinesSuccess>(
                LibraryGuidelinesAnswer{{event.countryCode, event.page}, std::move(page.guidelines)});
        },
        .failure = [](const EventEmitter& emitter, const LibraryGetGuidelines& event, Failure failure) {
            emitter.emitNew<LibraryGuidelinesFailure>(LibraryGuidelinesPage{event.countryCode, event.page}, std::move(failure));
        },
    });
}

} // namespace velmora
