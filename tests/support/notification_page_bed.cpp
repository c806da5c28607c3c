#include "notification_page_bed.h"
#include "fakes/quiet_connection.h"

#include "core/data/box_names.h"
#include "core/network/connection_checker.h"
#include "features/notification/data/source/local/notification_local_data_source_impl.h"
#include "features/notification/data/source/remote/notification_remote_data_source_impl.h"
#include "features/notification/domain/usecases/notification_use_cases.h"

#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "async.h"
#include "notifications/user_notifications.h"
#include "records/translated_text.h"

#include <QLayout>
#include <QTimeZone>

#include <stdexcept>

namespace velmora::test {

QDateTime NotificationPageBed::fixedNow()
{
    return QDateTime(QDate(2026, 3, 20), QTime(12, 0), QTimeZone::utc());
}

// The sign-in happens in the initialiser list, before the personal box is opened in the body.
NotificationPageBed::NotificationPageBed(std::shared_ptr<DesktopNotifications> desktopNotifications)
    : BusTestbed(std::move(desktopNotifications)), partnerId(signInOtherUser()),
      boxes(std::make_shared<BoxStore>(boxesDir.path() + QStringLiteral("/notifications")))
{
    const auto box = await(boxes->openBox(BoxNames::notification, BoxContent::Personal));
    // Stops here with a clear message, since the local source below is built on the opened box.
    if (!box) {
        throw std::runtime_error("the notification box did not open");
    }
    repository = std::make_shared<NotificationRepositoryImpl>(std::make_shared<NotificationLocalDataSourceImpl>(*box),
                                                              std::make_shared<NotificationRemoteDataSourceImpl>(service));
    bloc = std::make_shared<NotificationBloc>(std::make_shared<GetNotification>(repository), *users);
    socket = std::shared_ptr<AppSocketCubit>(makeCubit());
    connectivity = std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(), std::chrono::milliseconds(0));
    images = std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = service, .cacheFolder = imagesDir.path()});
}

// The page goes before the members it was built over. If its parent has already deleted it, the
// QPointer is null and the delete does nothing.
NotificationPageBed::~NotificationPageBed()
{
    delete page.data();
}

// Returns the ids the server gave, read back and not guessed, and throws when the total did not
// grow by the count.
std::vector<qint64> NotificationPageBed::seed(int count)
{
    auto& notifications = standin.server().notifications();
    std::vector<standin::UserNotifications::Seeded> seeded;
    // Runs from the oldest to the newest, so the order of the list agrees with the dates. With a
    // count of 3, Notification 3 comes first at 09:00 and Notification 1 last at 11:00.
    for (int position = count; position >= 1; --position) {
        const std::string subject = "Notification " + std::to_string(position);
        seeded.push_back({standin::translatedText(subject, "Notification n° " + std::to_string(position)),
                          standin::translatedText("<p>Order S" + std::to_string(1000 + position) + " moved on.</p>",
                                                  "<p>La commande S" + std::to_string(1000 + position) + " avance.</p>"),
                          fixedNow().addSecs(-3600LL * position).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()});
    }
    const int before = notifications.countOf(partnerId);
    notifications.seed(partnerId, seeded);
    std::vector<qint64> ids;
    // Read back, newest first, as the person's own pages give them.
    const auto page = notifications.page(standin::Caller{.partnerId = partnerId}, nullptr, {.limit = count});
    for (const standin::Json& row : page) {
        ids.push_back(row.at("id").get<qint64>());
    }
    // Compares totals because the page read above is limited to the count, and notifications from
    // before could fill it even if nothing had been added.
    if (notifications.countOf(partnerId) != before + count) {
        throw std::runtime_error("the notifications were not seeded");
    }
    return ids;
}

standin::Json NotificationPageBed::notify(const std::string& subject, const std::string& body)
{
    return standin.server().notifications().notify(partnerId, subject, body).value();
}

// Sets the language on the unverified demo account's server record, found by its login. Anything
// but "fr" gives English.
void NotificationPageBed::speak(const QString& language)
{
    standin::Accounts& accounts = standin.server().accounts();
    const auto credential = accounts.credentials.byLogin(standin::unverifiedDemoAccount().email);
    accounts.directory.update(credential.value().uid, {{"lang", language == QStringLiteral("fr") ? "fr_FR" : "en_US"}},
                              standin::Json::object());
}

// Without a parent the page stands alone and the bed's destructor deletes it; with a parent that
// has no layout it is a child that nothing positions.
NotificationPage* NotificationPageBed::open(QWidget* parent)
{
    page = new NotificationPage({.notifications = bloc,
                                 .socket = socket,
                                 .connectivity = connectivity,
                                 .server = service,
                                 .images = images,
                                 .now = [] { return fixedNow(); },
                                 .fadeClock = fadeClock},
                                parent);
    if (parent && parent->layout()) {
        parent->layout()->addWidget(page);
    }
    return page;
}

} // namespace velmora::test
