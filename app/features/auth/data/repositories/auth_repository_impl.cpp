/*
 * Wraps the remote source's account calls as results and puts the country and program lists behind
 * a local cache. An account operation packs its parameters and a share of the remote source into a
 * lambda and gives it to resultOf, which hands back the value or the failure. The two lists go
 * through cachedList instead, which describes to fetchData how to read, fetch and save one list.
 * The local source is used for those lists alone; the current user, for one, is asked of the
 * remote source each time.
 */
#include "features/auth/data/repositories/auth_repository_impl.h"

#include "core/common/models/academic_program_model.h"
#include "core/common/models/country_model.h"
#include "core/data/fetch_data.h"
#include "core/error/result_of.h"

namespace velmora {

namespace {

// A reference list kept whole under its slug, asked with the empty query: the operation's own
// domain, offset and limit go to the server only.
template <class Response, class Item, class Reader, class Writer>
QCoro::Task<Result<Response>> cachedList(QString slug, std::shared_ptr<BaseLocalDataSource> local,
                                         std::function<QCoro::Task<Response>()> remoteFetch,
                                         std::vector<Item> Response::*items, Reader fromJson, Writer toJson)
{
    // Copied before the move below: the initializers run in order, so slug is already moved from
    // when cachedKeys and the two lambdas need its text.
    const QString key = slug;
    FetchDataRequest<Response> request{
        .slug = std::move(slug),
        .localDataSource = std::move(local),
        .query = Json::object(),
        .force = false,
        .remoteFetch = std::move(remoteFetch),
        .cachedKeys = {key},
        .localRead = [key, items, fromJson](BoxValues& values) -> std::optional<Response> {
            // An absent key yields nullopt, which differs from a stored empty list: that one is a
            // real answer with no items.
            const auto stored = values.find(key);
            if (stored == values.end()) {
                return std::nullopt;
            }
            Response cached;
            cached.*items = json::listOf(stored->second, fromJson);
            // The length is not stored with the items, so it is rebuilt from them: three stored
            // countries give 3, whatever length the fresh response carried.
            cached.length = qint64((cached.*items).size());
            return cached;
        },
        .localSave =
            [key, items, toJson](const Response& fresh, BoxBatch& batch) {
                // Starting from an explicit array stores an empty list as [] rather than as null.
                // Whatever toJson writes here must stay readable by the fromJson used in
                // localRead.
                Json stored = Json::array();
                for (const Item& item : fresh.*items) {
                    stored.push_back(toJson(item));
                }
                batch.put(key, std::move(stored));
            },
    };
    co_return co_await fetchData<Response>(std::move(request));
}

} // namespace

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote,
                                       std::shared_ptr<AuthLocalDataSource> local)
    : remote_(std::move(remote)), local_(std::move(local))
{
}

QCoro::Task<Result<User>> AuthRepositoryImpl::signInWithEmailPassword(UserSignInParams params)
{
    // The lambda holds the remote source itself rather than this, so it does not reach back into
    // the repository. Its captures are const, so params is copied into the call and not moved out,
    // and the lambda could be run again with the same values. The operations below follow the same
    // pattern.
    return resultOf([remote = remote_, params = std::move(params)] { return remote->signInWithEmailPassword(params); });
}

QCoro::Task<Result<User>> AuthRepositoryImpl::signupWithEmailPassword(UserSignUpParams params)
{
    return resultOf([remote = remote_, params = std::move(params)] { return remote->signupWithEmailPassword(params); });
}

QCoro::Task<Result<std::optional<User>>> AuthRepositoryImpl::signInWithGoogle()
{
    // A cancelled sign-in is a successful result holding an empty optional, not a failure.
    return resultOf([remote = remote_] { return remote->signInWithGoogle(); });
}

QCoro::Task<Result<User>> AuthRepositoryImpl::getCurrentUser()
{
    return resultOf([remote = remote_] { return remote->getCurrentUser(); });
}

QCoro::Task<Result<bool>> AuthRepositoryImpl::signOut()
{
    return resultOf([remote = remote_] { return remote->signOut(); });
}

QCoro::Task<Result<bool>> AuthRepositoryImpl::verifyAccount(UserAccountVerifyParams params)
{
    return resultOf([remote = remote_, params = std::move(params)] { return remote->verifyAccount(params); });
}

QCoro::Task<Result<bool>> AuthRepositoryImpl::resendVerificationCode(UserResendVerificationCodeParams params)
{
    return resultOf([remote = remote_, params = std::move(params)] { return remote->resendVerificationCode(params); });
}

QCoro::Task<Result<std::optional<Secret>>> AuthRepositoryImpl::resetPassword(UserResetPasswordParams params)
{
    return resultOf([remote = remote_, params = std::move(params)] { return remote->resetPassword(params); });
}

QCoro::Task<Result<bool>> AuthRepositoryImpl::accountExist(UserAccountExistParams params)
{
    return resultOf([remote = remote_, params = std::move(params)] { return remote->accountExist(params); });
}

QCoro::Task<Result<User>> AuthRepositoryImpl::updateAccount(UserUpdateAccountParams params)
{
    return resultOf([remote = remote_, params = std::move(params)] { return remote->updateAccount(params); });
}

QCoro::Task<Result<CountriesResponse>> AuthRepositoryImpl::getCountries(GetCountriesParams params)
{
    // The member pointer tells cachedList which vector of the response to fill and save. The cache
    // key is fixed and takes no account of params, so callers share one stored list and should all
    // ask for the same one.
    return cachedList<CountriesResponse, Country>(
        QString::fromLatin1(AuthLocalDataSource::kCountries), local_,
        [remote = remote_, params = std::move(params)] { return remote->getCountries(params); },
        &CountriesResponse::countries, CountryModel::fromJson, CountryModel::toJson);
}

QCoro::Task<Result<AcademicProgramResponse>> AuthRepositoryImpl::getPrograms(GetProgramsParams params)
{
    return cachedList<AcademicProgramResponse, AcademicProgram>(
        QString::fromLatin1(AuthLocalDataSource::kPrograms), local_,
        [remote = remote_, params = std::move(params)] { return remote->getPrograms(params); },
        &AcademicProgramResponse::programs, AcademicProgramModel::fromJson, AcademicProgramModel::toJson);
}

} // namespace velmora
