/*
 * Draws a small disc whose arc and turning arrow follow the progress of a pull. setProgress stores
 * the value, shows or hides the widget and asks for a repaint, and paintEvent draws from the
 * stored value alone. The accessible name is read on each show and again on a language change.
 */
#include "core/common/widgets/pull_to_refresh_indicator.h"

#include "core/l10n/core_texts.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kStroke = 2.5;
constexpr qreal kRingInset = 5;
constexpr qreal kIconSize = 16;
constexpr int kFullCircle = 360 * 16;

} // namespace

PullToRefreshIndicator::PullToRefreshIndicator(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PullToRefreshIndicator::setProgress(qreal progress)
{
    progress_ = qBound(0.0, progress, 1.0);
    setVisible(progress_ > 0);
    update();
}

void PullToRefreshIndicator::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(withOpacity(theme.colors.outline, 0.2), 1));
    painter.setBrush(theme.colors.surfaceContainerHigh);
    painter.drawEllipse(disc);

    const QRectF ring = disc.adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset);
    QPen arc(theme.colors.primary, kStroke);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree from three o'clock, and a negative span runs clockwise.
    // At a progress of 0.25 the arc starts at the top and spans -1440, a quarter turn to the
    // right.
    painter.drawArc(ring, 90 * 16, -int(kFullCircle * progress_));

    // The origin moves to the disc's centre first, so the rotation turns the icon about its own
    // middle.
    painter.translate(disc.center());
    painter.rotate(360 * progress_);
    icon(QStringLiteral("refresh"), kIconSize, theme.colors.primary)
        .paint(&painter, QRect(-int(kIconSize / 2), -int(kIconSize / 2), int(kIconSize), int(kIconSize)));
}

void PullToRefreshIndicator::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(l10n(this).core().pagedListPullToRefresh());
    }
}

void PullToRefreshIndicator::showEvent(QShowEvent* event)
{
    // Shown, it is in its window and reads that window's texts.
    setAccessibleName(l10n(this).core().pagedListPullToRefresh());
    QWidget::showEvent(event);
}

} // namespace velmora
