/*
 * Runs the notification list: it asks the bloc for pages, groups the answers by day and feeds them
 * to the controller that the scrolling list shows. The list calls getNotifications when it needs a
 * page, and the answer comes back through a callback bound to that request. Notices from the
 * socket take another way, through arrived, straight to the top of the same controller. `loading_`
 * keeps the two apart: while a first page is awaited, notices are dropped. Drawing is left to
 * NotificationCards, whose rows the list is given.
 */
#include "features/notification/presentation/pages/notification_page.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/error/failure_text.h"
#include "core/services/research/research_service.h"
#include "core/error/exceptions.h"
#include "features/notification/data/services/user_notification_notice.h"
#include "features/notification/l10n/notification_texts.h"
#include "features/notification/presentation/bloc/notification_bloc.h"
#include "features/notification/presentation/widgets/notification_cards.h"
#include "features/notification/presentation/widgets/notification_skeleton.h"
#include "l10n/l10n_helper.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimeZone>
#include <QVBoxLayout>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcNotificationPage, "velmora.notification.page")

constexpr qreal kEmptyPictureWidth = 150;

// No server, or one that throws when asked, gives an empty address, so the page can still be
// built.
QString baseUrlOf(const std::shared_ptr<ResearchService>& server)
{
    try {
        return server ? server->baseUrl() : QString();
    } catch (...) {
        return {};
    }
}

// "Now" from the machine's clock unless the page is given another.
NotificationPage::Dependencies withClock(NotificationPage::Dependencies dependencies)
{
    if (!dependencies.now) {
        dependencies.now = &NotificationPage::localNow;
    }
    return dependencies;
}

QWidget* emptyView()
{
    auto* empty = new VNoContent({.illustration = new VSvgPicture(QStringLiteral(":/svgs/messages.svg"), kEmptyPictureWidth)});
    // The texts are set in a callback, not once, so that they can be set again when the language
    // changes.
    keepTranslated(empty, [empty](const AppLocalizations& texts) {
        empty->setTitle(texts.notification().notificationEmptyTitle());
        empty->setSubtitle(texts.notification().notificationEmptySubtitle());
    });
    return empty;
}

} // namespace

QDateTime NotificationPage::localNow()
{
    // The explicit zone matters: the grouping reads it back with timeZone() to find where each day
    // begins and ends.
    return QDateTime::currentDateTime().toTimeZone(QTimeZone::systemTimeZone());
}

// The argument is moved into `dependencies_`, so everything after that must read the member. It is
// declared before `cards_` and therefore ready, with its clock filled in, when the cards are made.
NotificationPage::NotificationPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(withClock(std::move(dependencies))),
      cards_(new NotificationCards(
          {.images = dependencies_.images,
           .serverBaseUrl = baseUrlOf(dependencies_.server),
           .now = dependencies_.now,
           .clock = dependencies_.fadeClock},
          this))
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, kBodyTop, 0, 0);
    // The list comes after `cards_`, whose rows it draws, and works on `controller_` itself, so
    // whatever is put into the controller here reaches it.
    list_ = new VInfiniteScrolling(controller_, cards_->rows(),
                                   {.fetchPage = [this](PageFetch fetch) { getNotifications(fetch); },
                                    .onRefresh = [this] { refresh(); },
                                    .name = &NotificationTexts::notificationListName,
                                    .showSkeleton = true,
                                    .firstPageProgressBuilder = [] { return new NotificationSkeleton; },
                                    .noItemsFoundBuilder = &emptyView,
                                    .showCheckForUpdates = true,
                                    .scrollButtonBottom = kScrollButtonBottom},
                                   *dependencies_.connectivity, body);
    // The viewport exists only once the list does. Until this call the cards have no theme to
    // measure with and answer with estimated heights.
    cards_->setView(list_->listView()->viewport());
    column->addWidget(list_);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    // The list fills the page: it centres its own column.
    layout_ = new VLayout(body, {.title = &NotificationTexts::notificationTitle,
                                 .alignment = {},
                                 .connectivity = dependencies_.connectivity});
    page->addWidget(layout_);

    // Each frame is handed out once, so a notice is never inserted again when anything else changes.
    dependencies_.socket->listenToNotifications(this, [this](const Json& notification) { arrived(notification); });
}

NotificationPage::~NotificationPage() = default;

// The page key only tells whether this is a first page. What is asked for follows from the list
// itself: an empty one asks without a bound, another one for what lies below its smallest id.
void NotificationPage::getNotifications(PageFetch fetch)
{
    try {
        if (fetch.pageKey == controller_.firstPageKey()) {
            loading_ = true;
        }
        const std::optional<qint64> before = controller_.itemCount() == 0 ? std::nullopt : oldestListedId(controller_);
        const auto request = std::make_shared<const NotificationGet>(before);
        // Bound before the request is added, so that an answer given at once still finds its
        // callback. The operation id ties the callback to this request, and states other than the
        // two handled below are passed over.
        answers_ = dependencies_.notifications->bindOwn(this, request->operationId(), [this](const NotificationBloc::StatePtr& state) {
            if (const auto* page = dynamic_cast<const NotificationsGetSuccess*>(state.get())) {
                loading_ = false;
                // The last page is told by what the server sent, before duplicates are left out:
                // 25 notifications of which 3 are already listed still leave the list open, while
                // 24 end it.
                addNotificationPage(controller_, groupMessagesByDate(page->notifications, dependencies_.now()),
                                    int(page->notifications.size()) < kLastPageBelow);
            } else if (const auto* failed = dynamic_cast<const NotificationsGetFailure*>(state.get())) {
                loading_ = false;
                controller_.setError(failureText(failed->failure, l10n(this)));
            }
        });
        dependencies_.notifications->add(request);
    } catch (const std::exception& error) {
        qCWarning(lcNotificationPage) << "Asking for a page of notifications failed:" << error.what();
        // std::current_exception() has a value only inside the handler, so the failure has to be
        // made here.
        controller_.setError(failureText(failureFrom(std::current_exception()), l10n(this)));
    }
}

// Only raises the flag, so that notices are dropped from now on. One put into the emptied list
// would make it non-empty, and getNotifications would then ask for what lies below that notice
// instead of for the newest page.
void NotificationPage::refresh()
{
    // The emptied list asks for its first page itself.
    loading_ = true;
}

// Handles each frame the socket hands over, of whatever kind; those that are not user
// notifications are passed by.
void NotificationPage::arrived(const Json& notification)
{
    if (loading_ || !isUserNotification(notification)) {
        return;
    }
    try {
        // The messages are read in full before the list is touched, so a frame that cannot be read
        // leaves it as it was. Whether any was new makes no difference here.
        insertArrived(controller_, carriedMessages(notification));
    } catch (const std::exception& error) {
        qCDebug(lcNotificationPage) << "A notice's notifications could not be read:" << error.what();
    }
}

} // namespace velmora
