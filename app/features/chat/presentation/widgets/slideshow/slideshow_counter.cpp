/*
 * Paints the position label of a slideshow and, for more than one slide, a row of dots under it,
 * over a shade that fades upwards. setCurrent() remembers the slide being left and restarts
 * change_, whose value paintEvent() uses to blend width and brightness from the old dot to the new
 * one. labelPill() and dotsPill() hold the geometry that both the painting and sizeHint() use, so
 * the size asked for follows what is drawn.
 */
#include "features/chat/presentation/widgets/slideshow/slideshow_counter.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

namespace velmora {
namespace {

constexpr qreal kPadding = 20;
constexpr qreal kPillRadius = 20;
constexpr qreal kLabelPadX = 16;
constexpr qreal kLabelPadY = 8;
constexpr qreal kIcon = 16;
constexpr qreal kIconGap = 8;
constexpr qreal kRowGap = 16;
constexpr qreal kDotsPadX = 12;
constexpr qreal kDotsPadY = 8;
constexpr qreal kDot = 8;
constexpr qreal kWideDot = 24;
constexpr qreal kDotMargin = 2;
constexpr qreal kExtraGap = 4;
constexpr int kAnimationMs = 300;

QFont labelFont()
{
    return AppTheme::buildTextTheme().bodyMedium.withWeight(500).font();
}

void paintPill(QPainter& painter, const QRectF& pill, const AppTheme& theme)
{
    // The 1 px pen is centred on its path, so moving in by 0.5 keeps the whole outline inside the
    // pill.
    painter.setPen(QPen(withOpacity(theme.components.mediaForeground, 0.2), 1));
    painter.setBrush(withOpacity(theme.components.mediaBackground, 0.6));
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), kPillRadius, kPillRadius);
}

} // namespace

// A count below 1 is raised to 1, so an empty slideshow is treated as a single slide.
SlideshowCounter::SlideshowCounter(int count, QWidget* parent)
    : QWidget(parent), count_(std::max(1, count)), change_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("slideshowCounter"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    change_->setDuration(kAnimationMs);
    change_->setStartValue(0.0);
    change_->setEndValue(1.0);
    connect(change_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    AccessibleTraits::of(this).setRole(QAccessible::StaticText);
    AccessibleTraits::of(this).name = [this] { return label(); };
    // A new language can change the label's width and with it the size hint, so the layout is told
    // as well as the painting.
    keepTranslated(this, [this](const AppLocalizations&) {
        updateGeometry();
        update();
    });
}

void SlideshowCounter::setCurrent(int index)
{
    // Setting the same slide again must not restart the blend, nor make previous_ equal to
    // current_.
    if (index == current_) {
        return;
    }
    previous_ = current_;
    current_ = index;
    // start() does nothing on a running animation, so it is stopped first; a quick second change
    // then blends from 0 again.
    change_->stop();
    change_->start();
    update();
}

QString SlideshowCounter::label() const
{
    const ChatTexts& texts = l10n(this).chat();
    // current_ counts from 0 while the label counts from 1.
    return count_ == 1 ? texts.chatSlideshowSingle() : texts.chatSlideshowPosition(current_ + 1, count_);
}

int SlideshowCounter::dotCount() const
{
    return count_ == 1 ? 0 : (count_ <= kMaxDots ? count_ : kDotsWhenMore);
}

qreal SlideshowCounter::dotWidth(int index) const
{
    return index == current_ ? kWideDot : kDot;
}

QRectF SlideshowCounter::labelPill() const
{
    const qreal text = QFontMetricsF(labelFont()).horizontalAdvance(label());
    const qreal height = std::max(kIcon, QFontMetricsF(labelFont()).height()) + 2 * kLabelPadY;
    // The text's width decides the pill's: a text of 100 gives 16 + 8 + 100 + 32 = 156, centred in
    // the widget.
    const qreal width = kIcon + kIconGap + text + 2 * kLabelPadX;
    return {(this->width() - width) / 2, kPadding, width, height};
}

QRectF SlideshowCounter::dotsPill() const
{
    if (dotCount() == 0) {
        return {};
    }
    // The widest the row gets: one wide dot, the others narrow.
    qreal row = kWideDot + qreal(dotCount() - 1) * kDot + qreal(dotCount()) * 2 * kDotMargin;
    if (extraDotCount() > 0) {
        row += kExtraGap + qreal(extraDotCount()) * (kDot + 2 * kDotMargin);
    }
    const QRectF label = labelPill();
    // Five dots without extra ones need 24 + 4 * 8 + 5 * 4 = 76, and the padding makes the pill
    // 100 wide.
    const qreal width = row + 2 * kDotsPadX;
    return {(this->width() - width) / 2, label.bottom() + kRowGap, width, kDot + 2 * kDotsPadY};
}

QSize SlideshowCounter::sizeHint() const
{
    // Only the left edge of a pill depends on the widget's present width. The hint uses widths and
    // bottoms alone, so it holds before the widget has been given a size.
    const QRectF label = labelPill();
    const qreal bottom = dotCount() > 0 ? label.bottom() + kRowGap + kDot + 2 * kDotsPadY : label.bottom();
    return {int(std::ceil(std::max(label.width(), dotsPill().width()) + 2 * kPadding)), int(std::ceil(bottom + kPadding))};
}

void SlideshowCounter::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const QColor white = theme.components.mediaForeground;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from the bottom edge to the top, so stop 0 is the dark end and the shade
    // is gone at the top.
    QLinearGradient shade(0, height(), 0, 0);
    shade.setColorAt(0, withOpacity(theme.components.mediaBackground, 0.8));
    shade.setColorAt(0.5, withOpacity(theme.components.mediaBackground, 0.4));
    shade.setColorAt(1, withOpacity(theme.components.mediaBackground, 0));
    painter.fillRect(rect(), shade);

    const QRectF pill = labelPill();
    paintPill(painter, pill, theme);
    const QRectF glyph(pill.left() + kLabelPadX, pill.center().y() - kIcon / 2, kIcon, kIcon);
    icon(count_ == 1 ? QStringLiteral("image") : QStringLiteral("collections"), kIcon, withOpacity(white, 0.9))
        .paint(&painter, glyph.toRect());
    painter.setFont(labelFont());
    painter.setPen(white);
    painter.drawText(QRectF(glyph.right() + kIconGap, pill.top(), pill.right() - kLabelPadX - glyph.right() - kIconGap,
                            pill.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, label());

    if (dotCount() == 0) {
        return;
    }
    const QRectF dots = dotsPill();
    paintPill(painter, dots, theme);
    // An animation that has not run yet reads its start value 0, which would paint the blend's
    // beginning. Outside a run the blend therefore counts as complete.
    const qreal t = change_->state() == QAbstractAnimation::Running ? change_->currentValue().toReal() : 1.0;
    const auto widthOf = [&](int i) {
        const qreal before = i == previous_ ? kWideDot : kDot;
        // One dot shrinks as much as the other grows, so the row keeps its length during the
        // blend: at t = 0.25 the old dot is 20 wide and the new one 12, together 32 as at rest.
        return before + (dotWidth(i) - before) * t;
    };
    qreal x = dots.left() + kDotsPadX;
    const qreal y = dots.top() + kDotsPadY;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < dotCount(); ++i) {
        const qreal w = widthOf(i);
        // At t = 0.25 the new dot has an opacity of 0.55 and the old one 0.85, while dots outside
        // the change stay at 0.4.
        const qreal lit = (i == current_ ? t : 0) + (i == previous_ ? 1 - t : 0);
        painter.setBrush(withOpacity(white, 0.4 + 0.6 * std::clamp(lit, 0.0, 1.0)));
        painter.drawRoundedRect(QRectF(x + kDotMargin, y, w, kDot), kDot / 2, kDot / 2);
        // Each dot has a margin on both sides, so the step is its present width plus 4.
        x += w + 2 * kDotMargin;
    }
    // The extra dots take no part in the blend: they stay narrow and dim, set off from the row by
    // a small gap.
    if (extraDotCount() > 0) {
        x += kExtraGap;
        painter.setBrush(withOpacity(white, 0.4));
        for (int i = 0; i < extraDotCount(); ++i) {
            painter.drawRoundedRect(QRectF(x + kDotMargin, y, kDot, kDot), kDot / 2, kDot / 2);
            x += kDot + 2 * kDotMargin;
        }
    }
}

} // namespace velmora
