#include "scholarships_tab_bed.h"

#include "core/common/models/user_model.h"
#include "core/services/research/api/auth_client.h"
#include "features/scholarship/data/repositories/scholarship_repository_impl.h"
#include "features/scholarship/data/source/remote/scholarship_remote_data_source_impl.h"
#include "features/scholarship/domain/usecases/scholarship_use_cases.h"
#include "features/scholarship/presentation/pages/scholarships_page.h"

#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "async.h"

#include <QLayout>

namespace velmora::test {

ScholarshipsTabBed::ScholarshipsTabBed()
{
    auto repository = std::make_shared<ScholarshipRepositoryImpl>(std::make_shared<ScholarshipRemoteDataSourceImpl>(service));
    bloc = std::make_shared<ScholarshipBloc>(ScholarshipBloc::Dependencies{
        .users = users,
        .getCountries = std::make_shared<GetScholarshipCountries>(repository),
        .getStudyFields = std::make_shared<GetScholarshipStudyFields>(repository),
        .subscribe = std::make_shared<UserSubscribe>(repository),
    });
}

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
    await(bloc->add(std::make_shared<const ScholarshipSubscribe>(std::move(form))));
    return bloc->stateAs<ScholarshipSubscribeSuccess>() != nullptr;
}

ScholarshipsPage* ScholarshipsTabBed::open(QWidget& parent)
{
    auto* ticker = new ManualTimer;
    bellTicker = ticker;
    auto* page = new ScholarshipsPage({.users = users, .bellTicker = ticker}, &parent);
    parent.layout()->addWidget(page);
    return page;
}

} // namespace velmora::test
