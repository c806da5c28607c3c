#include "features/library/presentation/bloc/library_bloc.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/error/exceptions.h"

#include <optional>

namespace velmora {

namespace {

template <class S, class... Args>
LibraryBloc::StatePtr newState(Args&&... args)
{
    return std::make_shared<const S>(std::forward<Args>(args)...);
}

} // namespace

LibraryBloc::LibraryBloc(UseCases useCases, AppUserCubit& users)
    : Bloc(std::make_shared<const LibraryInitial>()), useCases_(std::move(useCases))
{
    users.listen(this, [this](const AppUserCubit::StatePtr& user) {
        if (dynamic_cast<const AppUserSignedOut*>(user.get())) {
            ++session_;
            emitNew<LibraryInitial>();
        }
    });
    on<LibraryGetCourses>([this](auto event, auto emitter) { return onGetCourses(std::move(event), std::move(emitter)); });
    on<LibraryAddViewedCourse>([this](auto event, auto emitter) { return onAddViewedCourse(std::move(event), std::move(emitter)); });
    on<LibraryGetTemplateCategories>(
        [this](auto event, auto emitter) { return onGetTemplateCategories(std::move(event), std::move(emitter)); });
    on<LibraryGetTemplates>([this](auto event, auto emitter) { return onGetTemplates(std::move(event), std::move(emitter)); });
    on<LibraryGetGuidelines>([this](auto event, auto emitter) { return onGetGuidelines(std::move(event), std::move(emitter)); });
}

QCoro::Task<> LibraryBloc::onGetCourses(std::shared_ptr<const LibraryGetCourses> event, EventEmitter emitter)
{
    const LibraryCoursesPage asked{event->request, event->page};
    GetCoursesParams params{.page = event->page, .forceRemote = event->forceRemote};
    return perform<CourseResponse>(
        std::move(emitter), newState<LibraryCoursesLoading>(LibraryRequest{event->request}),
        [useCase = useCases_.getCourses, params] { return useCase->call(params); },
        [asked](Result<CourseResponse> page) {
            return page ? newState<LibraryCoursesSuccess>(LibraryCoursesAnswer{asked, std::move(page->courses)})
                        : newState<LibraryCoursesFailure>(asked, page.error());
        });
}

QCoro::Task<> LibraryBloc::onAddViewedCourse(std::shared_ptr<const LibraryAddViewedCourse> event, EventEmitter emitter)
{
    const qint64 request = event->request;
    // The server's command that links the partner to the course's viewers.
    UpdateCourseParams params{.courseId = event->courseId,
                              .values = Json{{"viewed_partner_ids", Json::array({Json::array({4, event->partnerId})})}}};
    return perform<qint64>(
        std::move(emitter), nullptr, [useCase = useCases_.updateCourse, params] { return useCase->call(params); },
        // Nobody waits on a mark: one the server did not save changes nothing on screen.
        [request](Result<qint64> saved) {
            return saved ? newState<LibraryAddViewedCourseSuccess>(LibraryViewedCourse{request, *saved}) : nullptr;
        });
}

QCoro::Task<> LibraryBloc::onGetTemplateCategories(std::shared_ptr<const LibraryGetTemplateCategories> event,
                                                   EventEmitter emitter)
{
    const LibraryRequest asked{event->request};
    GetTemplateCategoriesParams params{.forceRemote = event->forceRemote};
    return perform<std::vector<TemplateCategory>>(
        std::move(emitter), newState<LibraryTemplatesLoading>(asked),
        [useCase = useCases_.getTemplateCategories, params] { return useCase->call(params); },
        [asked](Result<std::vector<TemplateCategory>> categories) {
            return categories ? newState<LibraryTemplateCategoriesSuccess>(LibraryCategoriesAnswer{asked, std::move(*categories)})
                              : newState<LibraryTemplateCategoriesFailure>(asked, categories.error());
        });
}

QCoro::Task<> LibraryBloc::onGetTemplates(std::shared_ptr<const LibraryGetTemplates> event, EventEmitter emitter)
{
    const LibraryTemplatesPage asked{event->request, event->category, event->page};
    GetTemplatesParams params{.domain = templatesOfCategory(event->category), .page = event->page, .forceRemote = event->forceRemote};
    return perform<TemplateResponse>(
        std::move(emitter), newState<LibraryTemplatesLoading>(LibraryRequest{event->request}),
        [useCase = useCases_.getTemplates, params] { return useCase->call(params); },
        [asked](Result<TemplateResponse> page) {
            return page ? newState<LibraryTemplatesSuccess>(LibraryTemplatesAnswer{asked, std::move(page->templates)})
                        : newState<LibraryTemplatesFailure>(asked, page.error());
        });
}

QCoro::Task<> LibraryBloc::onGetGuidelines(std::shared_ptr<const LibraryGetGuidelines> event, EventEmitter emitter)
{
    const LibraryGuidelinesPage asked{event->request, event->countryCode, event->page};
    GetGuildeLinesParams params{.domain = institutesOfCountry(event->countryCode), .page = event->page, .forceRemote = event->forceRemote};
    return perform<GuidelineResponse>(
        std::move(emitter), newState<LibraryGuidelinesLoading>(LibraryRequest{event->request}),
        [useCase = useCases_.getGuidelines, params] { return useCase->call(params); },
        [asked](Result<GuidelineResponse> page) {
            return page ? newState<LibraryGuidelinesSuccess>(LibraryGuidelinesAnswer{asked, std::move(page->guidelines)})
                        : newState<LibraryGuidelinesFailure>(asked, page.error());
        });
}

template <class Value>
QCoro::Task<> LibraryBloc::perform(EventEmitter emitter, StatePtr loading, std::function<QCoro::Task<Result<Value>>()> start,
                                   std::function<StatePtr(Result<Value>)> fold)
{
    const quint64 session = session_;
    if (loading) {
        emitter(std::move(loading));
    }
    std::optional<Result<Value>> result;
    try {
        result.emplace(co_await start());
    } catch (...) {
        result.emplace(std::unexpected(failureFrom(std::current_exception())));
    }
    if (emitter.isDone() || session != session_) {
        co_return;
    }
    if (StatePtr answer = fold(std::move(*result))) {
        emitter(std::move(answer));
    }
}

} // namespace velmora
