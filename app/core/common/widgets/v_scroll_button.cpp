/*
 * Paints a round arrow button from two cached pixmaps, the glowing disc and the arrow, with the
 * state layer and focus ring drawn live around them. Each cache is redrawn when its colour or the
 * pixel ratio differs from the last paint, so theme and screen changes need no explicit reset. The
 * accessible name is read again on a language change and at each show.
 */
#include "core/common/widgets/v_scroll_button.h"

#include "core/common/widgets/state_layer.h"
#include "core/l10n/core_texts.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kIconSize = 20;
constexpr qreal kGlowOpacity = 0.4;
constexpr qreal kGlowDrop = 4;
constexpr int kGlowLayers = 6;

} // namespace

VScrollButton::VScrollButton(bool pointsDown, QWidget* parent) : VPressable(parent), pointsDown_(pointsDown)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The size is fixed at 38 + 2 * 12 = 62 pixels a side. glowingDisc relies on this, as its
    // cache check does not compare sizes.
    setFixedSize(sizeHint());
    retranslate();
    // The result is not needed here; the call fills glyph_ ahead of the first paint. A different
    // colour or pixel ratio at that paint draws it anew.
    glyph(appTheme(this).custom.onAccent, devicePixelRatioF());
}

const QPixmap& VScrollButton::glyph(const QColor& color, qreal pixelRatio)
{
    if (glyph_.isNull() || glyphColor_ != color || glyph_.devicePixelRatio() != pixelRatio) {
        const QString name = pointsDown_ ? QStringLiteral("arrow_downward") : QStringLiteral("arrow_upward");
        const QSize size(qRound(kIconSize), qRound(kIconSize));
        glyph_ = velmora::icon(name, kIconSize, color).pixmap(size, pixelRatio);
        glyphColor_ = color;
    }
    return glyph_;
}

const QPixmap& VScrollButton::glowingDisc(const QColor& accent, qreal pixelRatio)
{
    if (!disc_.isNull() && discColor_ == accent && disc_.devicePixelRatio() == pixelRatio) {
        return disc_;
    }
    // Allocated in device pixels, 93 a side at a ratio of 1.5. Setting the ratio on the pixmap
    // before painting lets the code below keep using widget coordinates.
    disc_ = QPixmap((QSizeF(size()) * pixelRatio).toSize());
    disc_.setDevicePixelRatio(pixelRatio);
    disc_.fill(Qt::transparent);
    discColor_ = accent;
    QPainter painter(&disc_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The glow: discs a little wider each, dropped by 4, whose alphas add up to 40 % of the accent.
    QColor layer = accent;
    layer.setAlphaF(kGlowOpacity / kGlowLayers);
    painter.setBrush(layer);
    for (int i = 0; i < kGlowLayers; ++i) {
        // The spreads are 0, 2, 4, 6, 8 and 10 pixels, so the layers overlap most near the disc
        // and the glow thins outwards.
        const qreal spread = qreal(kGlow) * i / kGlowLayers;
        painter.drawEllipse(disc().translated(0, kGlowDrop).adjusted(-spread, -spread, spread, spread));
    }
    painter.setBrush(accent);
    painter.drawEllipse(disc());
    return disc_;
}

QSize VScrollButton::sizeHint() const
{
    return {kDiameter + 2 * kGlow, kDiameter + 2 * kGlow};
}

QRectF VScrollButton::disc() const
{
    return {qreal(kGlow), qreal(kGlow), qreal(kDiameter), qreal(kDiameter)};
}

bool VScrollButton::hitButton(const QPoint& pos) const
{
    // Compares squared distances, which avoids a square root: the limit is 38 * 38 / 4 = 361, a
    // radius of 19. A point 19 pixels above the centre hits, one 20 above gives 400 and misses, so
    // presses on the glow are ignored.
    const QPointF offset = QPointF(pos) - disc().center();
    return offset.x() * offset.x() + offset.y() * offset.y() <= kDiameter * kDiameter / 4.0;
}

void VScrollButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.drawPixmap(0, 0, glowingDisc(theme.custom.accent, devicePixelRatioF()));
    // Hover and press feedback goes over the cached disc, so a change of interaction state does
    // not force the disc to be redrawn.
    paintStateLayer(painter, disc(), kDiameter / 2.0, theme.custom.onAccent, InteractionState::of(*this, keyboardFocus_));
    const QRectF glyphRect(disc().center() - QPointF(kIconSize / 2, kIconSize / 2), QSizeF(kIconSize, kIconSize));
    painter.drawPixmap(glyphRect.toRect(), glyph(theme.custom.onAccent, devicePixelRatioF()));
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, disc(), kDiameter / 2.0, theme.components.focusRing);
    }
}

void VScrollButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void VScrollButton::showEvent(QShowEvent* event)
{
    // Shown, it is in its window and reads that window's texts.
    retranslate();
    QAbstractButton::showEvent(event);
}

void VScrollButton::retranslate()
{
    const CoreTexts& texts = l10n(this).core();
    setAccessibleName(pointsDown_ ? texts.pagedListScrollToBottom() : texts.pagedListScrollToTop());
}

} // namespace velmora
