#pragma once

#include "core/common/widgets/paged_list_update_check.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_live_rows.h"
#include "core/common/widgets/v_paged_rows.h"
#include "core/data/paging_controller.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class AppInternetConnectionCubit;
class PullToRefreshIndicator;
class VScrollButton;

struct VInfiniteScrollingOptions {
    using ViewBuilder = std::function<QWidget*()>;

    // The owner's page loader: called with every page the list needs; the first page after a refresh
    // is forced, and the owner hands that on to its holder so the server is asked.
    std::function<void(PageFetch fetch)> fetchPage;
    // Called after every reset of the controller by this list.
    std::function<void()> onRefresh;
    // What a screen reader calls the list ("Notifications"), in the window's language.
    LocalizedText name;
    // While the list holds no items, a shimmering skeleton of rows this tall stands in for them.
    bool showSkeleton = false;
    int skeletonRowHeight = 72;
    // Shown while the first page loads; a spinner, or the skeleton, when none.
    ViewBuilder firstPageProgressBuilder;
    // Shown when the first page came back empty and was the last.
    ViewBuilder noItemsFoundBuilder;
    // Shown after the last item once every page is in; when none, the update check (if
    // showCheckForUpdates) or nothing.
    ViewBuilder noMoreItemsBuilder;
    // The list starts at the bottom and grows upward; the scroll button then points down.
    bool reverse = false;
    // Scrolling past the start with the wheel, or F5, refreshes the list.
    bool enablePullToRefresh = true;
    bool showCheckForUpdates = true;
    bool hideScrollButton = false;
    // The scroll button's distance from the bottom edge.
    int scrollButtonBottom = 150;
    PagedListUpdateCheck::Timing updateCheckTiming = {};
};

// The one paged list of the application. It asks its owner for pages by key as the user nears the
// end of what is loaded, shows the loaded items as painted rows (VPagedRows) or, for rows that hold
// controls or selectable text, as live row widgets (VLiveRows), and adds what every list shares: a loading
// view until the first items arrive, retry views for a failed first or later page, refresh by pulling
// past the start or by F5, a button back to the start once scrolled 200 away from it, a check for
// updates at the end with a ten-second cooldown, and an 800-wide content column on wide windows.
//
// The owner keeps the controller (the same one for the list's whole life) and feeds it with
// updatePagingController and processPagingControllerError; it never calls the list.
class VInfiniteScrolling final : public QWidget {
    Q_OBJECT
public:
    // From this distance from the start the scroll button shows.
    static constexpr int kScrollButtonFrom = 200;
    static constexpr int kScrollButtonRight = 14;
    static constexpr int kScrollToStartMs = 400;
    static constexpr int kFadeMs = 250;

    template <class Item>
    VInfiniteScrolling(PagingController<Item>& controller, VPagedRows<Item> rows, VInfiniteScrollingOptions options,
                       AppInternetConnectionCubit& connectivity, QWidget* parent = nullptr)
        : VInfiniteScrolling(controller, std::make_shared<ItemRowPainter<Item>>(controller, std::move(rows)),
                             std::move(options), connectivity, parent)
    {
    }

    template <class Item, class Row>
    VInfiniteScrolling(PagingController<Item>& controller, VLiveRows<Item, Row> rows, VInfiniteScrollingOptions options,
                       AppInternetConnectionCubit& connectivity, QWidget* parent = nullptr)
        : VInfiniteScrolling(controller, std::make_shared<ItemRowBinder<Item, Row>>(controller, std::move(rows)),
                             std::move(options), connectivity, parent)
    {
    }

    ~VInfiniteScrolling() override;

    PagedListView* listView() const { return list_; }
    // The view standing in for the list while it has no items (loading, first-page error, empty);
    // null while the list shows its rows.
    QWidget* placeholder() const { return placeholder_; }
    // The view after the last row (spinner, retry, end of list); null without one.
    QWidget* footer() const;
    VScrollButton* scrollButton() const { return scrollButton_; }
    PullToRefreshIndicator* pullIndicator() const { return pullIndicator_; }
    PagedListUpdateCheck& updateCheck() { return updateCheck_; }

    // Empties the controller, which asks for the first page again, and tells the owner.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Footer { none, loading, retry, custom, endOfList };

    VInfiniteScrolling(PagingNotifier& controller, PagedRows rows, VInfiniteScrollingOptions options,
                       AppInternetConnectionCubit& connectivity, QWidget* parent);

    void render();
    void showPlaceholder(QWidget* view);
    void setFooter(Footer kind);
    QWidget* makeFooter(Footer kind);
    void requestNextPage();
    void retryLaterPage();
    void updateScrollButton(int offset);
    void scrollToStart();
    void placeOverlays();
    void insetPlaceholder();
    void showPull(qreal progress);

    PagingNotifier* controller_;
    VInfiniteScrollingOptions options_;
    AppInternetConnectionCubit* connectivity_;
    PagedListView* list_;
    QPointer<QWidget> placeholder_;
    std::optional<PagingStatus> placeholderStatus_;
    Footer footer_ = Footer::none;
    VScrollButton* scrollButton_ = nullptr;
    PullToRefreshIndicator* pullIndicator_;
    QVariantAnimation scrollAnimation_;
    PagedListUpdateCheck updateCheck_;
    // The key asked for last and not answered yet, so one page is never asked for twice at once.
    std::optional<int> requestedKey_;
    bool disposed_ = false;
};

} // namespace velmora
