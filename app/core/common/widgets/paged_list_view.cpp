#include "core/common/widgets/paged_list_view.h"

#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/v_paged_rows.h"
#include "core/data/paging_controller.h"
#include "core/responsive/device_type.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <vector>

namespace velmora {

namespace {

constexpr int kScrollStep = 48;
constexpr qreal kHoverLayer = 0.04;

} // namespace

// Measures each row once per content width and paints it through the list's row painter; the
// footer row is as tall as its widget wants.
class PagedRowDelegate final : public QStyledItemDelegate {
public:
    PagedRowDelegate(PagedListView& view, const PagedRowPainter& rows)
        : QStyledItemDelegate(&view), view_(&view), rows_(&rows)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int item = index.data(PagedListModel::ItemIndexRole).toInt();
        if (item < 0) {
            return {0, footerHeight()};
        }
        const int width = view_->contentWidth();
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
        return {0, height};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int item = index.data(PagedListModel::ItemIndexRole).toInt();
        if (item < 0) {
            return;
        }
        const AppTheme& theme = appTheme(view_);
        const int inset = view_->sideInset();
        const QRect content = option.rect.adjusted(inset, 0, -inset, 0);
        const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
        const bool current = view_->hasFocus() && view_->currentIndex() == index;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (hovered) {
            painter->fillRect(content, withOpacity(theme.colors.onSurface, kHoverLayer));
        }
        rows_->paint(*painter, {.rect = content, .theme = theme, .widget = view_, .hovered = hovered, .current = current},
                     item);
        if (current && view_->keyboardFocus_.visible()) {
            paintFocusRing(*painter, QRectF(content), tokens::radiusSmall, theme.components.focusRing);
        }
        painter->restore();
    }

    // The content width changed or the rows went: measure again.
    void forget() { heights_.clear(); }

private:
    int footerHeight() const
    {
        QWidget* footer = view_->footer();
        if (!footer) {
            return 0;
        }
        return footer->hasHeightForWidth() ? footer->heightForWidth(view_->contentWidth())
                                           : footer->sizeHint().height();
    }

    PagedListView* view_;
    const PagedRowPainter* rows_;
    mutable std::vector<int> heights_;
    mutable int measuredWidth_ = -1;
};

PagedListView::PagedListView(const PagingNotifier& controller, std::shared_ptr<PagedRowPainter> rows, bool reverse,
                             QWidget* parent)
    : QListView(parent), model_(new PagedListModel(controller, reverse, this)), rows_(std::move(rows)), reverse_(reverse)
{
    delegate_ = new PagedRowDelegate(*this, *rows_);
    setModel(model_);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);

    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        delegate_->forget();
        fromBottom_ = 0;
        if (footer_) {
            // The model dropped the footer's row with the others.
            footer_->hide();
            footer_->deleteLater();
            footer_ = nullptr;
        }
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
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const int item = model_->itemIndex(index.row());
        if (item >= 0) {
            rows_->tap(item);
        }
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

int PagedListView::sideInsetFor(const QWidget* context, int width)
{
    if (!isDesktopDevice(context)) {
        return 0;
    }
    const int inset = int((windowWidth(context) - kContentWidth) / 2);
    return std::clamp(inset, 0, width / 2);
}

int PagedListView::contentWidth() const
{
    return std::max(1, viewport()->width() - 2 * sideInset());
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
        emit delegate_->sizeHintChanged(model_->index(row));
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
    QListView::updateGeometries();
    verticalScrollBar()->setSingleStep(kScrollStep);
    placeFooter();
    checkNearEnd();
}

void PagedListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    placeFooter();
}

void PagedListView::resizeEvent(QResizeEvent* event)
{
    delegate_->forget();
    QListView::resizeEvent(event);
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
    QListView::wheelEvent(event);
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

void PagedListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        const int item = model_->itemIndex(currentIndex().row());
        if (item >= 0) {
            rows_->tap(item);
            return;
        }
    }
    QListView::keyPressEvent(event);
}

void PagedListView::focusInEvent(QFocusEvent* event)
{
    if (!currentIndex().isValid() && model_->itemCount() > 0 && keyboardFocus_.visible()) {
        setCurrentIndex(model_->index(model_->rowOfItem(0)));
    }
    QListView::focusInEvent(event);
}

bool PagedListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == footer_ && event->type() == QEvent::LayoutRequest) {
        footerResized();
    }
    return QListView::eventFilter(watched, event);
}

} // namespace velmora
