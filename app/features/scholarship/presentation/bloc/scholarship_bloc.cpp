/*
 * Connects each scholarship event to the use case that answers it. The constructor registers three
 * operations, each with a loading state, an asynchronous call and handlers for success and
 * failure. The two lookups wrap their result in an answer state, while the subscription passes the
 * returned user to AppUserCubit. The study field and country failures drop their Failure; the
 * subscription's failure state carries it.
 */
#include "features/scholarship/presentation/bloc/scholarship_bloc.h"

#include "core/common/cubits/app_user_cubit.h"

namespace velmora {

// The base class is initialized before dependencies_, so users is still there to dereference when
// the base reads it; the move into the member comes after.
ScholarshipBloc::ScholarshipBloc(Dependencies dependencies, QObject* parent)
    : Bloc(std::make_shared<const ScholarshipInitial>(), *dependencies.users, parent), dependencies_(std::move(dependencies))
{
    operation<ScholarshipGetStudyFields, std::vector<ScholarshipStudyField>>({
        .loading = emits<ScholarshipStudyFieldsLoading>(),
        .call = [useCase = dependencies_.getStudyFields](const auto&, auto&) { return useCase->call(NoParams{}); },
        .success = [](const EventEmitter& emitter, const auto&, std::vector<ScholarshipStudyField> fields) {
            emitter.emitNew<ScholarshipStudyFieldsSuccess>(ScholarshipStudyFieldsAnswer{std::move(fields)});
        },
        .failure = [](const EventEmitter& emitter, const auto&, Failure) { emitter.emitNew<ScholarshipStudyFieldsFailure>(); },
    });
    operation<ScholarshipGetCountries, std::vector<Country>>({
        .loading = emits<ScholarshipCountriesLoading>(),
        .call = [useCase = dependencies_.getCountries](const auto&, auto&) { return useCase->call(NoParams{}); },
        .success = [](const EventEmitter& emitter, const auto&, std::vector<Country> countries) {
            emitter.emitNew<ScholarshipCountriesSuccess>(ScholarshipCountriesAnswer{std::move(countries)});
        },
        .failure = [](const EventEmitter& emitter, const auto&, Failure) { emitter.emitNew<ScholarshipCountriesFailure>(); },
    });
    operation<ScholarshipSubscribe, User>({
        .loading = emits<ScholarshipSubscribeLoading>(),
        .call = [useCase = dependencies_.subscribe](const ScholarshipSubscribe& event, auto&) {
            return useCase->call(UserSubscribeParams{event.form});
        },
        // The subscribed person is held before the success is told: whoever hears it sees them.
        .success = [users = dependencies_.users](const EventEmitter& emitter, const auto&, User user) {
            users->updateUser(std::move(user));
            emitter.emitNew<ScholarshipSubscribeSuccess>();
        },
        .failure = emits<ScholarshipSubscribeFailure>(),
    });
}

} // namespace velmora
