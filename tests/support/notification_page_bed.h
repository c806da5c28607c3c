#pragma once

// The notification centre over the stand-in as start-up wires it: a demo person with no
// notification yet (the test seeds them, with dates it chooses), the feature's remote source, cache,
// repository, use case and NotificationBloc, the bus holder, and the page made over them with "now"
// fixed.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/data/box_store.h"
#include "core/services/images/image_loader.h"
#include "features/notification/data/repositories/notification_repository_impl.h"
#include "features/notification/presentation/bloc/notification_bloc.h"
#include "features/notification/presentation/pages/notification_page.h"

#include "bus_testbed.h"
#include "fakes/manual_clock.h"

#include <QDateTime>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

namespace velmora::test {

class NotificationPageBed : public BusTestbed {
public:
    // The moment the page counts days and ages from: 20 March 2026 at noon, UTC.
    static QDateTime fixedNow();

    // Notifications go over D-Bus unless a service is given (the gallery has no session bus).
    explicit NotificationPageBed(std::shared_ptr<DesktopNotifications> desktopNotifications = nullptr);
    ~NotificationPageBed();

    // Seeds `count` notifications for the person, the newest first: the p-th (from 1) made p hours
    // before fixedNow(). Returns their ids, newest first.
    std::vector<qint64> seed(int count);
    // One notification, as the server makes it: stored and pushed on the bus. Returns its record.
    standin::Json notify(const std::string& subject, const std::string& body = "<p>Just now.</p>");

    // The server writes the person's notifications in `language` ("en" or "fr").
    void speak(const QString& language);

    // The page in `parent`'s column (or alone), counting from fixedNow().
    NotificationPage* open(QWidget* parent);

    qint64 partnerId = 0;
    std::shared_ptr<BoxStore> boxes;
    std::shared_ptr<NotificationRepositoryImpl> repository;
    std::shared_ptr<NotificationBloc> bloc;
    std::shared_ptr<AppSocketCubit> socket;
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    std::shared_ptr<ImageLoader> images;
    // The cards' fades run on it; the wall clock unless a test sets one before open().
    std::shared_ptr<const Clock> fadeClock;
    QTemporaryDir imagesDir;
    QPointer<NotificationPage> page;
};

} // namespace velmora::test
