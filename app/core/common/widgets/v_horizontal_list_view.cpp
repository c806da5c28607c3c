/*
 * Stacks a title, a subtitle and a horizontally scrolling row of built items, and covers them with
 * an animated skeleton while loading. The constructor does the whole build and reads the loading
 * flag there, so a loading section holds no items and a loaded one has no skeleton. The skeleton
 * lies outside the layout: it takes its shapes from the geometry of the views beneath it at each
 * repaint, and resizeEvent keeps it stretched over the section.
 */
#include "core/common/widgets/v_horizontal_list_view.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace velmora {
namespace {

constexpr int kShimmerMs = 1400;
constexpr qreal kSkeletonRadius = 8;
constexpr int kSkeletonItemWidth = 160;

} // namespace

// Paints the section as grey shapes where its title, subtitle and items go, with a light band
// sweeping across them, over the section's own views.
class VHorizontalListView::Skeleton : public QWidget {
public:
    explicit Skeleton(VHorizontalListView* section) : QWidget(section), section_(section)
    {
        // Mouse events pass through to the views underneath, although the skeleton covers them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        shimmer_.setStartValue(0.0);
        shimmer_.setEndValue(1.0);
        shimmer_.setDuration(kShimmerMs);
        shimmer_.setLoopCount(-1);
        connect(&shimmer_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        shimmer_.start();
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), theme.colors.surface);
        const QColor base = theme.colors.surfaceContainerHighest;
        const QColor light = theme.colors.surfaceContainerLow;
        const qreal sweep = shimmer_.currentValue().toReal();
        // The gradient is one section wide and moves by two widths per cycle. At a width of 400 it
        // spans -400 to 0 at the start, 0 to 400 halfway and 400 to 800 at the end. Outside its
        // span the end colour continues, so both ends of the cycle show plain base colour and the
        // loop restarts without a jump. One brush serves all the shapes, so the band crosses them
        // together.
        QLinearGradient band(QPointF(width() * (sweep * 2 - 1), 0), QPointF(width() * (sweep * 2), 0));
        band.setColorAt(0, base);
        band.setColorAt(0.5, light);
        band.setColorAt(1, base);
        painter.setPen(Qt::NoPen);
        painter.setBrush(band);
        const QRect title = section_->title_->geometry();
        const QRect subtitle = section_->subtitle_->geometry();
        const QRect list = section_->list_->geometry();
        // The label may span the whole section, so the bar is capped at 220 wide; it is also inset
        // by 2 above and below.
        painter.drawRoundedRect(QRectF(title.x(), title.y() + 2, std::min(title.width(), 220), title.height() - 4), 6, 6);
        painter.drawRoundedRect(QRectF(subtitle.x(), subtitle.y() + 2, std::min(subtitle.width(), 320), subtitle.height() - 4),
                                5, 5);
        // Placeholders repeat every 160 + 12 = 172 pixels. In a list 400 wide starting at 0 they
        // stand at 0, 172 and 344, and the last is cut to 399 - 344 = 55, because QRect::right()
        // is the last pixel inside.
        for (int x = list.x(); x < list.right(); x += kSkeletonItemWidth + 12) {
            painter.drawRoundedRect(QRectF(x, list.y(), std::min(kSkeletonItemWidth, list.right() - x), list.height()),
                                    kSkeletonRadius, kSkeletonRadius);
        }
    }

private:
    VHorizontalListView* section_;
    QVariantAnimation shimmer_;
};

VHorizontalListView::VHorizontalListView(VHorizontalListViewOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)),
      title_(new VLabel(options_.title, textTheme().titleMedium.withWeight(600), std::nullopt, this)),
      subtitle_(new VLabel(options_.subtitle, textTheme().bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant), this)),
      list_(new QScrollArea(this))
{
    title_->setWordWrap(true);
    subtitle_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(tokens::spaceXs));
    column->addWidget(title_);
    column->addWidget(subtitle_);
    column->addSpacing(qRound(tokens::spaceSm));
    column->addWidget(list_);

    list_->setFrameShape(QFrame::NoFrame);
    list_->setFocusPolicy(Qt::NoFocus); // the items are the stops
    list_->setFixedHeight(options_.height);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->viewport()->setAutoFillBackground(false);
    list_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    auto* items = new QHBoxLayout(row);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);
    // Neither builder is called while loading. A separator goes before each item but the first, so
    // three items get two.
    for (int i = 0; i < options_.itemCount && !options_.isLoading; ++i) {
        if (i > 0 && options_.separatorBuilder) {
            items->addWidget(options_.separatorBuilder(row));
        }
        if (options_.itemBuilder) {
            QWidget* item = options_.itemBuilder(i, row);
            // The item builder must return a widget, which may be lower than the row but not
            // higher.
            item->setMaximumHeight(options_.height);
            items->addWidget(item);
        }
    }
    items->addStretch(1);
    row->setFixedHeight(options_.height);
    // The scroll area takes ownership of the row, which has had no parent until now.
    list_->setWidget(row);
    list_->setWidgetResizable(true);
    row->setAutoFillBackground(false); // setWidget turned it on: the section has no background of its own

    if (options_.isLoading) {
        // A space gives an empty label a line to lay out, since the skeleton's bar takes its
        // height from the label.
        if (options_.title.isEmpty()) {
            title_->setText(QStringLiteral(" "));
        }
        if (options_.subtitle.isEmpty()) {
            subtitle_->setText(QStringLiteral(" "));
        }
        skeleton_ = new Skeleton(this);
        setAccessibleDescription(QStringLiteral("loading"));
    }
}

void VHorizontalListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (skeleton_) {
        skeleton_->setGeometry(rect());
        skeleton_->raise();
    }
}

} // namespace velmora
