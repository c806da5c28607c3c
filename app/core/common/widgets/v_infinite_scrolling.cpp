/*
 * Shows a paging controller's state as a list with a footer row or as a placeholder in its place,
 * and turns scrolling near the end into page requests. Controller changes lead to render, which
 * picks the view from the status. Requests go through requestNextPage to the controller, whose
 * pageRequested signal calls the fetchPage option. requestedKey_ remembers the page asked for, so
 * that it is not asked for twice, until the controller changes. The scroll button and pull
 * indicator are outside the layout and placed by hand.
 */
#include "core/common/widgets/v_infinite_scrolling.h"

#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/pull_to_refresh_indicator.h"
#include "core/common/widgets/v_end_of_list_footer.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_scroll_button.h"
#include "core/common/widgets/v_skeleton.h"
#include "core/common/widgets/v_try_again.h"
#include "core/theme/tokens.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace velmora {

namespace {

constexpr qreal kLoaderLineWidth = 2;
constexpr int kFooterTop = 16;
constexpr int kFooterBottom = 24;
constexpr int kPullTop = 16;

// `content` with room above and below, as the footer row holds it.
QWidget* padded(QWidget* content, Qt::Alignment alignment = {})
{
    auto* host = new QWidget;
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, kFooterTop, 0, kFooterBottom);
    // The layout makes the content a child of the host, so both are deleted together. The default,
    // empty alignment lets the content fill the width.
    column->addWidget(content, 0, alignment);
    return host;
}

// Fades `view` in over the list's cross-fade, when the change can be seen.
void fadeIn(QWidget* view)
{
    // The first placeholder is made during construction, before the widget is shown, so it appears
    // without a fade.
    if (!view->isVisible()) {
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setDuration(VInfiniteScrolling::kFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // The effect costs a pass over every frame: gone once the fade is done.
    QObject::connect(fade, &QAbstractAnimation::finished, view, [view] { view->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

// The initialisers read options_ because the parameter has been moved from; options_ must
// therefore be declared before list_ and updateCheck_.
VInfiniteScrolling::VInfiniteScrolling(PagingNotifier& controller, PagedRows rows, VInfiniteScrollingOptions options,
                                       AppInternetConnectionCubit& connectivity, QWidget* parent)
    : QWidget(parent), controller_(&controller), options_(std::move(options)), connectivity_(&connectivity),
      list_(new PagedListView(controller, std::move(rows), options_.reverse, this)),
      pullIndicator_(new PullToRefreshIndicator(this)), updateCheck_(options_.updateCheckTiming, this)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list_);
    list_->setPullEnabled(options_.enablePullToRefresh);
    if (options_.name) {
        keepTranslated(list_, [list = list_, name = options_.name](const AppLocalizations& texts) {
            list->setAccessibleName(name(texts));
        });
    }

    if (!options_.hideScrollButton) {
        scrollButton_ = new VScrollButton(options_.reverse, this);
        scrollButton_->hide();
        connect(scrollButton_, &QAbstractButton::clicked, this, &VInfiniteScrolling::scrollToStart);
    }
    scrollAnimation_.setDuration(kScrollToStartMs);
    scrollAnimation_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&scrollAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { list_->verticalScrollBar()->setValue(value.toInt()); });

    connect(controller_, &PagingNotifier::changed, this, [this] {
        // Whatever changed answered the page asked for.
        requestedKey_.reset();
        render();
    });
    // Forgetting the kind makes the next setFooter build its row anew, even for the kind shown
    // before, instead of returning early.
    connect(controller_, &PagingNotifier::itemsReset, this, [this] { footer_ = Footer::none; });
    connect(controller_, &PagingNotifier::pageRequested, this, [this](PageFetch request) {
        if (!disposed_ && options_.fetchPage) {
            options_.fetchPage(request);
        }
    });
    // Queued, so the request runs from the event loop and not inside the list's own signal.
    connect(list_, &PagedListView::nearEnd, this, &VInfiniteScrolling::requestNextPage, Qt::QueuedConnection);
    connect(list_, &PagedListView::offsetChanged, this, &VInfiniteScrolling::updateScrollButton);
    connect(list_, &PagedListView::pullChanged, this, &VInfiniteScrolling::showPull);
    connect(list_, &PagedListView::pulledToRefresh, this, &VInfiniteScrolling::refresh);
    if (options_.enablePullToRefresh) {
        auto* refreshKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
        // F5 works while the focus is in this widget or one of its children.
        refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
        connect(refreshKey, &QShortcut::activated, this, &VInfiniteScrolling::refresh);
    }

    // Comes after the connections, because in the loading state it queues the first page's
    // request, which needs pageRequested connected to reach fetchPage.
    render();
}

VInfiniteScrolling::~VInfiniteScrolling()
{
    // Set first, so calls that arrive during teardown return early.
    disposed_ = true;
    scrollAnimation_.stop();
}

QWidget* VInfiniteScrolling::footer() const
{
    return list_->footer();
}

void VInfiniteScrolling::refresh()
{
    if (disposed_) {
        return;
    }
    try {
        // Cleared before the refresh so the same key can be asked for again. If the first page has
        // key 1 and is still pending, a leftover 1 here would make requestNextPage drop the new
        // request.
        requestedKey_.reset();
        controller_->refresh();
        if (options_.onRefresh) {
            options_.onRefresh();
        }
    } catch (const std::exception& error) {
        qCWarning(lcPagedList) << "[VInfiniteScrolling] Error during refresh:" << error.what();
    }
}

void VInfiniteScrolling::render()
{
    const PagingStatus status = controller_->status();
    switch (status) {
    case PagingStatus::loadingFirstPage:
    case PagingStatus::firstPageError:
    case PagingStatus::noItemsFound:
        // The view is rebuilt only when the status differs, so repeated change signals do not
        // restart its animation or fade.
        if (placeholderStatus_ != status) {
            placeholderStatus_ = status;
            QWidget* view = nullptr;
            if (status == PagingStatus::loadingFirstPage) {
                // A custom builder wins over the skeleton, and the skeleton over the plain loader.
                view = options_.firstPageProgressBuilder ? options_.firstPageProgressBuilder()
                     : options_.showSkeleton             ? new VSkeleton(options_.skeletonRowHeight)
                                                         : padded(new VLoader(kLoaderLineWidth), Qt::AlignHCenter);
            } else if (status == PagingStatus::firstPageError) {
                // A failed first page is retried by a full refresh, a failed later page by
                // retryLaterPage.
                view = new VTryAgain({.onRetry = [this] { refresh(); }}, *connectivity_);
            } else {
                view = options_.noItemsFoundBuilder ? options_.noItemsFoundBuilder() : new QWidget;
            }
            showPlaceholder(view);
        }
        break;
    case PagingStatus::ongoing:
        setFooter(Footer::loading);
        break;
    case PagingStatus::subsequentPageError:
        setFooter(Footer::retry);
        break;
    case PagingStatus::completed:
        // The caller's own footer wins over the update check; with neither, the list ends without
        // a footer.
        setFooter(options_.noMoreItemsBuilder ? Footer::custom
                  : options_.showCheckForUpdates ? Footer::endOfList
                                                 : Footer::none);
        break;
    }
    // Items on hand bring the list back. The remembered status is cleared too: after loading,
    // items and a refresh, the status is loading again, and without the reset it would count as
    // unchanged and get no placeholder.
    if (controller_->itemCount() > 0 && placeholder_) {
        placeholderStatus_.reset();
        showPlaceholder(nullptr);
    }
    // Queued, so the controller is not called back from within its own change signal. Two renders
    // in a row queue two calls, but the second finds its key in requestedKey_ and stops, unless
    // the controller changed in between.
    if (status == PagingStatus::loadingFirstPage) {
        QMetaObject::invokeMethod(this, &VInfiniteScrolling::requestNextPage, Qt::QueuedConnection);
    }
    updateScrollButton(list_->offsetFromStart());
}

void VInfiniteScrolling::showPlaceholder(QWidget* view)
{
    if (placeholder_) {
        placeholder_->hide();
        // Deleted later because the call may come from this very view: its retry button can
        // refresh the controller and end up here while its click is still being handled.
        placeholder_->deleteLater();
    }
    // Must be set before insetPlaceholder, which works on this member.
    placeholder_ = view;
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(layout());
    if (view) {
        column->addWidget(view);
        insetPlaceholder();
        list_->hide();
        view->show();
        fadeIn(view);
    } else {
        list_->show();
        fadeIn(list_);
    }
}

void VInfiniteScrolling::setFooter(Footer kind)
{
    // An unchanged kind keeps its row, so the loader runs on and the custom builder is not called
    // at every change.
    if (kind == footer_) {
        return;
    }
    footer_ = kind;
    list_->setFooter(makeFooter(kind));
}

QWidget* VInfiniteScrolling::makeFooter(Footer kind)
{
    switch (kind) {
    case Footer::none:
        return nullptr;
    case Footer::loading:
        return padded(new VLoader(kLoaderLineWidth), Qt::AlignHCenter);
    case Footer::retry:
        return padded(new VTryAgain({.onRetry = [this] { retryLaterPage(); }}, *connectivity_));
    case Footer::custom:
        return padded(options_.noMoreItemsBuilder());
    case Footer::endOfList:
        // The footer shares updateCheck_ with this widget, and its action starts the check with
        // refresh as the callback.
        return padded(new VEndOfListFooter(updateCheck_, [this] {
            updateCheck_.run([this] { refresh(); });
        }));
    }
    return nullptr;
}

void VInfiniteScrolling::requestNextPage()
{
    const PagingStatus status = controller_->status();
    // After an error nothing is asked for by scrolling; the retry view has to do it. A completed
    // list asks for nothing more.
    if (disposed_ || (status != PagingStatus::loadingFirstPage && status != PagingStatus::ongoing)) {
        return;
    }
    const std::optional<int> key = controller_->nextPageKey();
    // There may be no next key, or it may be the one already asked for; nearEnd can fire
    // repeatedly while a page is on its way.
    if (!key || requestedKey_ == key) {
        return;
    }
    // Recorded before the request: if the answer arrives within requestPage, the change signal
    // clears the key, and setting it afterwards would leave a stale one that blocks asking for
    // that page again.
    requestedKey_ = key;
    controller_->requestPage(*key);
}

void VInfiniteScrolling::retryLaterPage()
{
    // Goes straight to fetchPage with the key that failed, because requestNextPage refuses to act
    // in the error state.
    const std::optional<int> key = controller_->nextPageKey();
    if (disposed_ || !key || !options_.fetchPage) {
        return;
    }
    requestedKey_ = key;
    options_.fetchPage({.pageKey = *key});
}

void VInfiniteScrolling::updateScrollButton(int offset)
{
    if (!scrollButton_) {
        return;
    }
    // The list is hidden behind a placeholder, and the button then hides with it whatever the
    // offset.
    const bool show = list_->isVisible() && offset >= kScrollButtonFrom;
    if (show != scrollButton_->isVisible()) {
        scrollButton_->setVisible(show);
        if (show) {
            placeOverlays();
            scrollButton_->raise();
        }
    }
}

void VInfiniteScrolling::scrollToStart()
{
    if (disposed_) {
        return;
    }
    // Stopping first lets a second click start afresh from the current position.
    scrollAnimation_.stop();
    scrollAnimation_.setStartValue(list_->verticalScrollBar()->value());
    scrollAnimation_.setEndValue(list_->startValue());
    scrollAnimation_.start();
}

void VInfiniteScrolling::showPull(qreal progress)
{
    pullIndicator_->setProgress(progress);
    placeOverlays();
    pullIndicator_->raise();
}

void VInfiniteScrolling::placeOverlays()
{
    if (scrollButton_) {
        // The disc, not its glow, stands 14 from the right edge and scrollButtonBottom from the bottom.
        scrollButton_->move(width() - kScrollButtonRight - VScrollButton::kDiameter - VScrollButton::kGlow,
                            height() - options_.scrollButtonBottom - VScrollButton::kDiameter - VScrollButton::kGlow);
    }
    // A reversed list has its pull indicator at the bottom, the same distance from the edge as at
    // the top otherwise.
    const int pullY = options_.reverse ? height() - kPullTop - PullToRefreshIndicator::kSize : kPullTop;
    pullIndicator_->move((width() - PullToRefreshIndicator::kSize) / 2, pullY);
}

void VInfiniteScrolling::insetPlaceholder()
{
    // The stand-in views sit in the rows' column.
    if (placeholder_) {
        const int inset = PagedListView::sideInsetFor(width());
        placeholder_->setContentsMargins(inset, 0, inset, 0);
    }
}

void VInfiniteScrolling::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    insetPlaceholder();
    placeOverlays();
}

void VInfiniteScrolling::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    insetPlaceholder();
    placeOverlays();
    // While the widget was hidden the list did not count as visible, so the button is decided
    // again here; a list already scrolled far enough gets it back.
    updateScrollButton(list_->offsetFromStart());
}

} // namespace velmora
