/*
 * Sends the scholarship requests through the research service's clients and reads the replies into
 * entities, each inside remoteCall() under kSource and the operation's name. The two reads are one
 * request followed by one conversion. Subscribing takes more steps: the reply is a token, which is
 * decoded, held against the stored session by checkReplaces() and only then handed to the auth
 * client as the new session. The lambdas capture the shared pointers and not this, so a call under
 * way does not depend on this object.
 */
#include "features/scholarship/data/source/remote/scholarship_remote_data_source_impl.h"

#include "core/common/models/country_model.h"
#include "core/common/models/scholarship_study_field_model.h"
#include "core/common/models/user_model.h"
#include "core/common/response/response.h"
#include "core/common/specifications/scholarship_specifications.h"
#include "core/error/exceptions.h"
#include "core/error/remote_call.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"
#include "core/utils/json_reading.h"
#include "core/utils/secret.h"

#include <QLoggingCategory>

#include <cmath>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcScholarship, "velmora.scholarship")

const RemoteSource kSource{lcScholarship, "Scholarship"};

// The six answers in the order the server reads them; an unanswered one is null.
Json formParams(const ScholarshipSubscriptionForm& form)
{
    // Four of the answers are optionals and can be null; notes and countryIds have no unset state,
    // so leaving them blank sends an empty value of their own type.
    Json params = Json::object();
    params["gpa"] = form.gpa;
    params["english_proficiency"] = form.englishProficiency;
    params["notes"] = form.notes;
    params["study_level"] = form.studyLevel;
    params["scholarship_country_ids"] = form.countryIds;
    params["scholarship_type"] = form.scholarshipType;
    return params;
}

Secret tokenFrom(const Json& data)
{
    // Only the type is checked here; whether the text is a usable token shows when subscribe()
    // decodes it.
    if (!data.is_string()) {
        throw FailureException(FailureKind::UnreadableReply, QStringLiteral("the reply holds no session token"));
    }
    return Secret(QString::fromStdString(data.get<std::string>()));
}

// The new session must carry on the stored one: the same person, and not expired by the client's clock.
void checkReplaces(const Json& stored, const Json& payload, const Clock& clock)
{
    const std::optional<qint64> signedIn = stored.empty() ? std::nullopt : UserModel::fromJson(stored).id;
    // Covers both an empty stored session, which is not parsed at all, and a stored one whose user
    // has no id.
    if (!signedIn) {
        throw FailureException(FailureKind::SessionExpired, QStringLiteral("no one is signed in"));
    }
    // The ids are compared as optionals and signedIn holds a value by now, so a payload without an
    // id is refused as well.
    if (UserModel::fromJson(payload).id != signedIn) {
        throw FailureException(FailureKind::UnreadableReply, QStringLiteral("the new session is of another person"));
    }
    const Json* expiry = json::find(payload, "exp");
    if (!expiry || !expiry->is_number()) {
        throw FailureException(FailureKind::UnreadableReply, QStringLiteral("the new session has no numeric \"exp\""));
    }
    // In whole seconds, as the refresh schedule reads it.
    if (clock.currentMillis() >= qint64(std::trunc(expiry->get<double>())) * 1000) {
        // The fraction is dropped and the limit itself counts as expired: an "exp" of 100.9
        // becomes 100000 ms, so a clock at 99999 passes and one at 100000 ends here.
        throw FailureException(FailureKind::UnreadableReply, QStringLiteral("the new session has already expired"));
    }
}

} // namespace

ScholarshipRemoteDataSourceImpl::ScholarshipRemoteDataSourceImpl(std::shared_ptr<ResearchService> research,
                                                                 std::shared_ptr<const Clock> clock)
    : research_(std::move(research)), clock_(std::move(clock))
{
}

QCoro::Task<User> ScholarshipRemoteDataSourceImpl::subscribe(ScholarshipSubscriptionForm form)
{
    return remoteCall(kSource, "subscribe",
                      [research = research_, clock = clock_, form = std::move(form)]() -> QCoro::Task<User> {
        const Json params = formParams(form);
        AuthClient& auth = research->authClient();
        // Read before the first co_await, so the count given to returnSessionUnlessSignedOut()
        // dates from before the request; read later, it would already include a sign-out made
        // during the wait.
        const quint64 signOutsBefore = auth.signOuts();
        const Json data = co_await research->databaseClient().post(QStringLiteral("website-slides/scholarship-subscribe"), params);
        Secret token = tokenFrom(data);
        const Json payload = auth.decodeToken(token);
        // Fetched after the reply has come, so the new token is compared with the session stored
        // at that time and not with the one from the start of the request.
        const Json stored = co_await auth.currentSession();
        checkReplaces(stored, payload, *clock);
        // Must stay behind checkReplaces(), whose exception is what keeps a refused token from
        // getting this far; the token is moved away here and cannot be used afterwards.
        const Json session = co_await auth.returnSessionUnlessSignedOut(std::move(token), signOutsBefore);
        co_return UserModel::fromJson(session);
    });
}

QCoro::Task<std::vector<Country>> ScholarshipRemoteDataSourceImpl::getCountries()
{
    return remoteCall(kSource, "getCountries", [research = research_]() -> QCoro::Task<std::vector<Country>> {
        const Json data = co_await research->databaseClient().post(QStringLiteral("website-slides/scholarship-countries"));
        co_return json::listOf(data, CountryModel::fromJson);
    });
}

QCoro::Task<std::vector<ScholarshipStudyField>> ScholarshipRemoteDataSourceImpl::getStudyFields()
{
    return remoteCall(kSource, "getStudyFields", [research = research_]() -> QCoro::Task<std::vector<ScholarshipStudyField>> {
        RecordQuery query{.model = QStringLiteral("academic.study_field"),
                          .limit = 0,
                          .page = 0,
                          .order = QStringLiteral("id desc"),
                          .specification = scholarshipStudyFieldSpecification()};
        const Json answer = co_await research->databaseClient().getRecords(std::move(query));
        json::expectMap(answer, "search answer");
        // The list sits under "records" inside the answer, unlike the countries reply, which is
        // itself the list.
        co_return json::listOf(json::required<json::List>(answer, "records"), ScholarshipStudyFieldModel::fromJson);
    });
}

} // namespace velmora
