/*
 * Builds one signed-in demo person on first use and shares it with every later caller until the
 * application ends. The bed signs in to an in-process server, then fills the person from the
 * session and the server's records. A separate wait lets avatars finish loading before a picture
 * is taken.
 */
#include "gallery_demo.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/models/user_model.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/data/box_store.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/images/image_loader.h"
#include "core/utils/server_addresses.h"
#include "dependency_injection/service_locator.h"

#include "accounts/demo_accounts.h"
#include "records/record_store.h"
#include "async.h"
#include "research_testbed.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace velmora::gallery {
namespace {

// Members are destroyed in reverse order: the person lets go of its shared objects first, then the
// cache folder goes, and the server bed last.
struct DemoBed {
    test::ResearchTestbed bed;
    QTemporaryDir cache;
    DemoPerson person;

    DemoBed()
    {
        const auto& demo = standin::verifiedDemoAccount();
        // Blocks until the login is answered, as the user below is read from its session.
        const Json session = test::await(bed.service->authClient().login(
            {.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))}));
        person.user = UserModel::fromJson(session);
        person.users = std::make_shared<AppUserCubit>(std::make_shared<BoxStore>());
        person.users->updateUser(person.user);
        person.research = bed.service;
        person.socket = std::make_shared<AppSocketCubit>(AppSocketCubit::Dependencies{
            .research = bed.service, .secureStorage = bed.storage, .pushNotifications = nullptr,
            .users = person.users, .texts = {}, .timings = {}});
        // The id and name come from the record whose login is the demo address. With no match the
        // id stays 0 and the name empty.
        for (const standin::Json& user : bed.standin.server().records().all("res.users")) {
            if (user.value("login", std::string()) == standin::verifiedDemoAccount().email) {
                person.userId = user["id"].get<qint64>();
                person.name = QString::fromStdString(user.value("name", std::string()));
            }
        }
        person.images = std::make_shared<ImageLoader>(
            ImageLoader::Dependencies{.research = bed.service, .cacheFolder = cache.path()});
        // Needs the id found by the loop above, so it cannot move before it.
        person.avatar = ImageSource::network(helpers::getFileUrl(bed.standin.baseUrl().toString(), person.userId,
                                                                 QStringLiteral("gallery")));
        if (!sl().isRegistered<AppUserCubit>()) {
            sl().registerSingleton<AppUserCubit>(person.users);
        }
    }
};

DemoBed* theDemoBed = nullptr;

} // namespace

const DemoPerson& demoPerson()
{
    if (!theDemoBed) {
        theDemoBed = new DemoBed;
        // Gone with the application, while the objects of its event loop still exist.
        qAddPostRoutine([] {
            // The locator drops its share of the user holder before the bed that made it is
            // deleted.
            sl().reset();
            delete std::exchange(theDemoBed, nullptr);
        });
    }
    return theDemoBed->person;
}

void waitForPictures(QWidget* root)
{
    // A picture still loading after the wait is drawn as its placeholder: the shot is still taken.
    [[maybe_unused]] const bool loaded = QTest::qWaitFor([root] {
        // The avatars are looked up again at each poll, so ones added during the wait count too.
        // With none the wait ends at once.
        for (const VUserAvatar* avatar : root->findChildren<VUserAvatar*>()) {
            if (avatar->isLoading()) {
                return false;
            }
        }
        return true;
    });
}

} // namespace velmora::gallery
