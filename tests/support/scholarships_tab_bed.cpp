/*
 * Wires the scholarship feature from the testbed's service up to the bloc, and makes its two pages
 * inside a widget the test supplies. Signing in fills the user holder that the bloc and the pages
 * share, so it comes before subscribing. Time is in the test's hands: the bell and the country
 * wait get manual timers, which the pages take over while the bed keeps guarded pointers to them.
 */
#include "scholarships_tab_bed.h"
#include "fakes/quiet_connection.h"

#include "core/common/models/user_model.h"
#include "core/network/connection_checker.h"
#include "core/services/research/api/auth_client.h"
#include "features/scholarship/data/repositories/scholarship_repository_impl.h"
#include "features/scholarship/data/source/remote/scholarship_remote_data_source_impl.h"
#include "features/scholarship/domain/usecases/scholarship_use_cases.h"
#include "features/scholarship/presentation/pages/scholarship_subscribe_page.h"
#include "features/scholarship/presentation/pages/scholarships_page.h"

#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "async.h"
#include "http/http_reply.h"
#include "scholarships/scholarships.h"

#include <QHttpServerRequest>
#include <QLayout>

namespace velmora::test {

ScholarshipsTabBed::ScholarshipsTabBed()
    : connectivity(std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(),
                                                                std::chrono::milliseconds(0)))
{
    // The service comes from the base class and the user holder from its member initializer, so
    // both exist before this body runs. The three use cases share one repository.
    auto repository = std::make_shared<ScholarshipRepositoryImpl>(std::make_shared<ScholarshipRemoteDataSourceImpl>(service));
    bloc = std::make_shared<ScholarshipBloc>(ScholarshipBloc::Dependencies{
        .users = users,
        .getCountries = std::make_shared<GetScholarshipCountries>(repository),
        .getStudyFields = std::make_shared<GetScholarshipStudyFields>(repository),
        .subscribe = std::make_shared<UserSubscribe>(repository),
    });
}

// The login payload is both parsed into the user holder and returned, so a test can compare the
// holder with what the server sent.
standin::Json ScholarshipsTabBed::signIn()
{
    const auto& demo = standin::verifiedDemoAccount();
    LoginParams login{.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))};
    const Json payload = await(service->authClient().login(std::move(login)));
    users->updateUser(UserModel::fromJson(payload));
    return payload;
}

bool ScholarshipsTabBed::subscribe()
{
    const auto& directory = standin.server().accounts().directory;
    ScholarshipSubscriptionForm form{.gpa = QStringLiteral("3.6"),
                                     .englishProficiency = QStringLiteral("IELTS"),
                                     .notes = QStringLiteral("Funded soil science programmes"),
                                     .studyLevel = QStringLiteral("master"),
                                     .countryIds = {directory.countryIdByCode("GH").value(),
                                                    directory.countryIdByCode("KE").value()},
                                     .scholarshipType = QStringLiteral("fully-funded")};
    // The event is awaited to its end before the state is read, so the result tells the outcome of
    // this subscription.
    await(bloc->add(std::make_shared<const ScholarshipSubscribe>(std::move(form))));
    return bloc->stateAs<ScholarshipSubscribeSuccess>() != nullptr;
}

// The parent must already have a layout, as it is used without a check. Opening a second page
// points bellTicker at the new page's timer.
ScholarshipsPage* ScholarshipsTabBed::open(QWidget& parent)
{
    auto* ticker = new ManualTimer;
    bellTicker = ticker;
    auto* page = new ScholarshipsPage({.users = users, .bellTicker = ticker}, &parent);
    parent.layout()->addWidget(page);
    return page;
}

ScholarshipSubscribePage* ScholarshipsTabBed::openWizard(QWidget& parent, bool waitForReads)
{
    // Declared before the listening object and so destroyed after it: the callback writes to this
    // counter by reference and must not outlive it.
    int readAnswers = 0;
    QObject listening;
    // Listening starts before the page is made, because the page asks for its data itself and an
    // early answer would otherwise be missed.
    bloc->listen(&listening, [&readAnswers](const ScholarshipBloc::StatePtr& state) {
        const ScholarshipState* answer = state.get();
        if (dynamic_cast<const ScholarshipStudyFieldsSuccess*>(answer)
            || dynamic_cast<const ScholarshipStudyFieldsFailure*>(answer)
            || dynamic_cast<const ScholarshipCountriesSuccess*>(answer)
            || dynamic_cast<const ScholarshipCountriesFailure*>(answer)) {
            // Failures count like successes, so a test of a failed read gets its page too. The
            // kinds are not told apart: the wait ends at two answers, one for the study fields and
            // one for the countries when each read answers once.
            ++readAnswers;
        }
    });
    auto* wait = new ManualTimer;
    countryWait = wait;
    auto* page = new ScholarshipSubscribePage({.scholarships = bloc,
                                               .connectivity = connectivity,
                                               .progressRun = std::chrono::milliseconds(1),
                                               .countryWait = wait},
                                              &parent);
    // In a box layout the page takes the stretch; with another layout, or none, it is simply a
    // child of the parent.
    if (auto* column = qobject_cast<QBoxLayout*>(parent.layout())) {
        column->addWidget(page, 1);
    }
    page->show();
    if (!waitForReads) {
        return page;
    }
    // On a timeout the caller gets null, but the page stays a shown child of the parent.
    return waitUntil([&readAnswers] { return readAnswers >= 2; }) ? page : nullptr;
}

std::shared_ptr<std::vector<QByteArray>> ScholarshipsTabBed::recordSubscriptions()
{
    auto received = std::make_shared<std::vector<QByteArray>>();
    standin::StandinServer& server = standin.server();
    // The handler shares ownership of the list, so it stays valid even if the test drops its copy.
    // The server is held by reference, which holds as it belongs to this bed.
    server.routes().addHttp(
        QHttpServerRequest::Method::Post, QStringLiteral("/api/website-slides/scholarship-subscribe"),
        [received, &server](const QHttpServerRequest& request) {
            // Stored before parsing, so a body that is not valid JSON is recorded as well.
            received->push_back(request.body());
            const standin::Json params = standin::Json::parse(request.body().toStdString())["params"];
            const std::string token = server.scholarships().subscribe(params, server.routes().callerOf(request));
            return standin::HttpReply::json({{"jsonrpc", "2.0"},
                                             {"id", nullptr},
                                             {"result", {{"responseCode", 200}, {"data", token}}}});
        });
    return received;
}

} // namespace velmora::test
