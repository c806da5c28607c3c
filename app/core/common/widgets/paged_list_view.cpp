#include "core/common/widgets/paged_list_view.h"

#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/v_paged_rows.h"
#include "core/data/paging_controller.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace velmora {

namespace {

constexpr int kScrollStep = 48;

} // namespace

bool PagedListView::isPaintedRow(int row) const
{
    return model_->itemIndex(row) >= 0;
}

int PagedListView::rowHeight(int row) const
{
    const int item = model_->itemIndex(row);
    if (item < 0) {
        return footerHeight();
    }
    const int width = contentWidth();
    if (width != measuredWidth_) {
        heights_.clear();
        measuredWidth_ = width;
    }
    if (std::size_t(item) >= heights_.size()) {
        heights_.resize(std::size_t(item) + 1, -1);
    }
    int& height = heights_[std::size_t(item)];
    if (height < 0) {
        height = std::max(1, rows_->height(item, width));
    }
    return height;
}

void PagedListView::paintRow(QPainter& painter, const Row& row) const
{
    rows_->paint(painter,
                 {.rect = row.content, .theme = row.theme, .widget = this, .hovered = row.state.hovered,
                  .current = row.current},
                 model_->itemIndex(row.row));
}

void PagedListView::activate(int row)
{
    const int item = model_->itemIndex(row);
    if (item >= 0) {
        rows_->tap(item);
    }
}

int PagedListView::footerHeight() const
{
    if (!footer_) {
        return 0;
    }
    return footer_->hasHeightForWidth() ? footer_->heightForWidth(contentWidth()) : footer_->sizeHint().height();
}

PagedListView::PagedListView(const PagingNotifier& controller, std::shared_ptr<PagedRowPainter> rows, bool reverse,
                             QWidget* parent)
    : PaintedRowList(parent), model_(new PagedListModel(controller, reverse, this)), rows_(std::move(rows)),
      reverse_(reverse)
{
    setModel(model_);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        heights_.clear();
        fromBottom_ = 0;
        if (footer_) {
            // The model dropped the footer's row with the others.
            footer_->hide();
            footer_->deleteLater();
            footer_ = nullptr;
        }
        // A list started over is shown from its start.
        verticalScrollBar()->setValue(startValue());
    });
    pullRelease_.setSingleShot(true);
    pullRelease_.setInterval(600);
    connect(&pullRelease_, &QTimer::timeout, this, [this] { setPull(0); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (reverse_) {
            // Rows that came in above must not move the ones in view.
            adjusting_ = true;
            verticalScrollBar()->setValue(maximum - fromBottom_);
            adjusting_ = false;
        }
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (reverse_ && !adjusting_) {
            fromBottom_ = verticalScrollBar()->maximum() - value;
        }
        if (value != startValue()) {
            setPull(0);
        }
        emit offsetChanged(offsetFromStart());
        checkNearEnd();
    });
}

int PagedListView::offsetFromStart() const
{
    const QScrollBar* bar = verticalScrollBar();
    return reverse_ ? bar->maximum() - bar->value() : bar->value();
}

int PagedListView::startValue() const
{
    return reverse_ ? verticalScrollBar()->maximum() : 0;
}

void PagedListView::setFooter(QWidget* footer)
{
    if (footer == footer_) {
        return;
    }
    if (footer_) {
        footer_->hide();
        footer_->deleteLater();
    }
    footer_ = footer;
    if (footer_) {
        footer_->setParent(viewport());
        footer_->installEventFilter(this);
        footer_->show();
    }
    model_->setFooterShown(footer_ != nullptr);
    footerResized();
}

void PagedListView::footerResized()
{
    const int row = model_->footerRow();
    if (row >= 0) {
        rowHeightChanged(row);
    }
    placeFooter();
}

void PagedListView::placeFooter()
{
    const int row = model_->footerRow();
    if (!footer_ || row < 0) {
        return;
    }
    const int inset = sideInset();
    const QRect rect = visualRect(model_->index(row));
    if (rect.isValid()) {
        footer_->setGeometry(rect.adjusted(inset, 0, -inset, 0));
    }
}

void PagedListView::updateGeometries()
{
    PaintedRowList::updateGeometries();
    verticalScrollBar()->setSingleStep(kScrollStep);
    placeFooter();
    checkNearEnd();
}

void PagedListView::scrollContentsBy(int dx, int dy)
{
    PaintedRowList::scrollContentsBy(dx, dy);
    placeFooter();
}

void PagedListView::resizeEvent(QResizeEvent* event)
{
    heights_.clear();
    PaintedRowList::resizeEvent(event);
    // Every row's width changed, and with the window the side insets.
    scheduleDelayedItemsLayout();
}

void PagedListView::checkNearEnd()
{
    const QScrollBar* bar = verticalScrollBar();
    const int toEnd = reverse_ ? bar->value() : bar->maximum() - bar->value();
    if (toEnd < viewport()->height()) {
        emit nearEnd();
    }
}

void PagedListView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    const bool towardStart = reverse_ ? delta < 0 : delta > 0;
    if (pullEnabled_ && towardStart && verticalScrollBar()->value() == startValue()) {
        setPull(pull_ + std::abs(delta));
        event->accept();
        return;
    }
    if (!towardStart) {
        setPull(0);
    }
    PaintedRowList::wheelEvent(event);
}

void PagedListView::setPull(int pull)
{
    if (pull == pull_) {
        return;
    }
    const bool full = pull >= kPullToRefresh;
    pull_ = full ? 0 : pull;
    if (pull_ > 0) {
        pullRelease_.start();
    } else {
        pullRelease_.stop();
    }
    emit pullChanged(qreal(pull_) / kPullToRefresh);
    if (full) {
        emit pulledToRefresh();
    }
}

bool PagedListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == footer_ && event->type() == QEvent::LayoutRequest) {
        footerResized();
    }
    return PaintedRowList::eventFilter(watched, event);
}

} // namespace velmora
