#pragma once

#include "core/data/paging_controller.h"
#include "core/state/state_holder.h"
#include "features/notification/presentation/notification_groups.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class AppInternetConnectionCubit;
class AppSocketCubit;
class Clock;
class ImageLoader;
class NotificationBloc;
class NotificationCards;
class ResearchService;
class VInfiniteScrolling;
class VLayout;

// The notification centre: the person's notifications newest first under their days, older pages
// asked for (below the oldest listed) as the person scrolls, and those the bus brings while the page
// is open put at the top under "New". A page of fewer than 25 is the last.
class NotificationPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLastPageBelow = 25;
    static constexpr int kBodyTop = 10;
    static constexpr int kScrollButtonBottom = 100;

    struct Dependencies {
        std::shared_ptr<NotificationBloc> notifications;
        std::shared_ptr<AppSocketCubit> socket;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // The server's address, for the authors' pictures and the origin of the bodies' pictures.
        std::shared_ptr<ResearchService> server;
        std::shared_ptr<ImageLoader> images;
        // The time the days and ages are counted from, in the zone they are shown in.
        std::function<QDateTime()> now;
        // The time the cards' fades run on; the wall clock when none.
        std::shared_ptr<const Clock> fadeClock;
    };

    explicit NotificationPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~NotificationPage() override;

    const PagingController<NotificationGroup>& controller() const { return controller_; }
    VInfiniteScrolling* list() const { return list_; }
    NotificationCards& cards() const { return *cards_; }
    // From creation, and from each refresh, until the first page's answer.
    bool loading() const { return loading_; }

    // The machine's clock in its own time zone.
    static QDateTime localNow();

private:
    void getNotifications(PageFetch fetch);
    void refresh();
    void arrived(const Json& notification);

    Dependencies dependencies_;
    PagingController<NotificationGroup> controller_;
    NotificationCards* cards_;
    VInfiniteScrolling* list_ = nullptr;
    VLayout* layout_ = nullptr;
    bool loading_ = true;
    OwnAnswers answers_;
};

} // namespace velmora
