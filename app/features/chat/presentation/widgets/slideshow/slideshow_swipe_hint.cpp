/*
 * Draws up to two round arrow badges, chosen by the position last set and painted at the opacity
 * last set. Both setters only store their values and ask for a repaint; the opacity starts at 0,
 * so nothing shows until setOpacity raises it.
 */
#include "features/chat/presentation/widgets/slideshow/slideshow_swipe_hint.h"

#include "core/common/widgets/accessibility.h"
#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QPainter>

namespace velmora {
namespace {

// The arrow is centred in its badge: (48 - 24) / 2 leaves 12 on each side.
constexpr int kArrow = 24;

} // namespace

SlideshowSwipeHint::SlideshowSwipeHint(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("slideshowSwipeHint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideFromAccessibility(this);
}

void SlideshowSwipeHint::setPosition(int index, int count)
{
    index_ = index;
    count_ = count;
    update();
}

void SlideshowSwipeHint::setOpacity(qreal opacity)
{
    opacity_ = opacity;
    update();
}

void SlideshowSwipeHint::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    // The left edge is passed in and the height centred, so both badges share one drawing.
    const auto badge = [&](int left, const QString& glyph) {
        const QRectF box(left, (height() - kBadge) / 2.0, kBadge, kBadge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(theme.components.mediaBackground, 0.6));
        painter.drawEllipse(box);
        const int inset = (kBadge - kArrow) / 2;
        icon(glyph, kArrow, theme.components.mediaForeground)
            .paint(&painter, box.toRect().adjusted(inset, inset, -inset, -inset));
    };
    if (showsPrevious()) {
        badge(kEdgeGap, QStringLiteral("chevron_left"));
    }
    if (showsNext()) {
        // Measured from the right edge: at width 800 the badge starts at 800 - 20 - 48 = 732.
        badge(width() - kEdgeGap - kBadge, QStringLiteral("chevron_right"));
    }
}

} // namespace velmora
