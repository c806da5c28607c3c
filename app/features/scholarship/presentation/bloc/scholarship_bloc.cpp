#include "features/scholarship/presentation/bloc/scholarship_bloc.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/error/exceptions.h"

#include <optional>

namespace velmora {

namespace {

template <class S, class... Args>
ScholarshipBloc::StatePtr newState(Args&&... args)
{
    return std::make_shared<const S>(std::forward<Args>(args)...);
}

} // namespace

ScholarshipBloc::ScholarshipBloc(Dependencies dependencies, QObject* parent)
    : Bloc(std::make_shared<const ScholarshipInitial>(), parent), dependencies_(std::move(dependencies))
{
    dependencies_.users->listen(this, [this](const AppUserCubit::StatePtr& user) {
        if (dynamic_cast<const AppUserSignedOut*>(user.get())) {
            ++session_;
            emitNew<ScholarshipInitial>();
        }
    });

    on<ScholarshipGetStudyFields>([this](auto event, auto emitter) {
        const ScholarshipRequest request{event->request};
        return perform<std::vector<ScholarshipStudyField>>(
            std::move(emitter), newState<ScholarshipStudyFieldsLoading>(request),
            [useCase = dependencies_.getStudyFields] { return useCase->call(NoParams{}); },
            [request](Result<std::vector<ScholarshipStudyField>> fields) {
                return fields ? newState<ScholarshipStudyFieldsSuccess>(ScholarshipStudyFieldsAnswer{request, std::move(*fields)})
                              : newState<ScholarshipStudyFieldsFailure>(request);
            });
    });
    on<ScholarshipGetCountries>([this](auto event, auto emitter) {
        const ScholarshipRequest request{event->request};
        return perform<std::vector<Country>>(
            std::move(emitter), newState<ScholarshipCountriesLoading>(request),
            [useCase = dependencies_.getCountries] { return useCase->call(NoParams{}); },
            [request](Result<std::vector<Country>> countries) {
                return countries ? newState<ScholarshipCountriesSuccess>(ScholarshipCountriesAnswer{request, std::move(*countries)})
                                 : newState<ScholarshipCountriesFailure>(request);
            });
    });
    on<ScholarshipSubscribe>([this](auto event, auto emitter) {
        const ScholarshipRequest request{event->request};
        return perform<User>(
            std::move(emitter), newState<ScholarshipSubscribeLoading>(request),
            [useCase = dependencies_.subscribe, event] { return useCase->call(UserSubscribeParams{event->form}); },
            // The subscribed person is held before the success is told: whoever hears it sees them.
            [users = dependencies_.users, request](Result<User> user) {
                if (!user) {
                    return newState<ScholarshipSubscribeFailure>(request, user.error());
                }
                users->updateUser(*user);
                return newState<ScholarshipSubscribeSuccess>(request);
            });
    });
}

template <class Value>
QCoro::Task<> ScholarshipBloc::perform(EventEmitter emitter, StatePtr loading,
                                       std::function<QCoro::Task<Result<Value>>()> start,
                                       std::function<StatePtr(Result<Value>)> fold)
{
    const quint64 session = session_;
    emitter(std::move(loading));
    std::optional<Result<Value>> result;
    try {
        result.emplace(co_await start());
    } catch (...) {
        result.emplace(std::unexpected(failureFrom(std::current_exception())));
    }
    if (emitter.isDone() || session != session_) {
        co_return;
    }
    emitter(fold(std::move(*result)));
}

} // namespace velmora
