/*
 * Draws a choice box by hand on top of a pressable button. The setters store what is to be shown
 * and ask for a repaint; painting then takes its geometry from three helpers that work from the
 * current size, so no rectangle is stored. The icon, text and chevron are painted, while the flag
 * is a child widget that has to be placed again whenever the box changes size. The icon name and
 * the flag's hidden state together decide which leading picture counts, so the two setters keep
 * them exclusive.
 */
#include "features/auth/presentation/widgets/profile/selector_box.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QEvent>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kRadius = tokens::radiusMedium;
constexpr qreal kPadding = tokens::spaceLg;
constexpr qreal kGap = tokens::spaceMd;
constexpr qreal kChevron = 24;
constexpr qreal kDisabledOpacity = 0.38;
constexpr qreal kIcon = 22;
const QSizeF kFlagSize{24, 18};
constexpr qreal kFlagRadius = 3;

} // namespace

SelectorBox::SelectorBox(QWidget* parent) : VPressable(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SelectorBox::setLeadingIcon(const QString& name, ThemeColor color)
{
    iconName_ = name;
    iconColor_ = color;
    // The flag is hidden, not deleted, so a later setLeadingFlag() can use it again; leadingFlag()
    // then answers null.
    if (flag_) {
        flag_->hide();
    }
    update();
}

void SelectorBox::setLeadingFlag(const QString& code)
{
    // Cleared before leadingRect() is read below: with a name still set, the flag would get the
    // square icon size of 22 by 22 instead of 24 by 18.
    iconName_.clear();
    if (!flag_) {
        flag_ = new VCountryFlag(code, kFlagSize, kFlagRadius, this);
        // Presses and hovering over the flag reach the box underneath, so the whole area acts as
        // one button.
        flag_->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        flag_->setCode(code);
    }
    flag_->setGeometry(leadingRect().toRect());
    flag_->show();
    update();
}

VCountryFlag* SelectorBox::leadingFlag() const
{
    // Asks isHidden() rather than isVisible(), so a flag that was set before the box itself is on
    // screen still counts.
    return flag_ && !flag_->isHidden() ? flag_ : nullptr;
}

void SelectorBox::setValue(const QString& text, bool chosen)
{
    // The button's own text holds the value; paintEvent() reads it back and shortens only what is
    // drawn.
    setText(text);
    setAccessibleDescription(text);
    chosen_ = chosen;
    update();
}

QSize SelectorBox::sizeHint() const
{
    return {240, kHeight};
}

QSize SelectorBox::minimumSizeHint() const
{
    return {120, kHeight};
}

QRectF SelectorBox::chevronRect() const
{
    // Measured from the right edge and centred: at a height of 52 the top is (52 - 24) / 2 = 14.
    return {width() - kPadding - kChevron, (height() - kChevron) / 2, kChevron, kChevron};
}

QRectF SelectorBox::leadingRect() const
{
    // An icon name wins over the flag size. At a height of 52 the icon starts at 15 and the flag
    // at 17.
    const QSizeF size = iconName_.isEmpty() ? kFlagSize : QSizeF(kIcon, kIcon);
    return {kPadding, (height() - size.height()) / 2, size.width(), size.height()};
}

QRectF SelectorBox::textRect() const
{
    // Without a picture the text starts right at the padding; with one it moves by the picture's
    // width and a gap.
    const qreal left = kPadding + (iconName_.isEmpty() && !leadingFlag() ? 0 : leadingRect().width() + kGap);
    // The chevron is not painted while disabled, so the text may use its room up to the padding.
    const qreal right = isEnabled() ? chevronRect().left() - kGap : width() - kPadding;
    // The width stops at zero, since in a very narrow box the right limit can fall left of the
    // left one.
    return {left, 0, std::max<qreal>(0, right - left), qreal(height())};
}

void SelectorBox::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const ColorScheme& c = theme.colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so it fades all that this painter draws below.
    if (!isEnabled()) {
        painter.setOpacity(kDisabledOpacity);
    }

    const InteractionState state = InteractionState::of(*this, keyboardFocus_);
    const QRectF box(rect());
    paintSurface(painter, box,
                 {.fill = ThemeColor(&ColorScheme::surfaceContainerLowest),
                  .border = ThemeColor(state.hovered ? &ColorScheme::outline : &ColorScheme::outlineVariant),
                  .radius = kRadius},
                 theme);
    paintStateLayer(painter, box, kRadius, c.onSurface, state, tokens::rowStates);

    if (!iconName_.isEmpty()) {
        velmora::icon(iconName_, kIcon, iconColor_.resolve(theme)).paint(&painter, leadingRect().toRect());
    }
    // The font must be on the painter before the text is shortened, because fontMetrics() measures
    // with the painter's current font.
    const TextStyle style = textTheme().bodyLarge.withWeight(chosen_ ? 500 : 400);
    painter.setFont(style.font());
    painter.setPen(chosen_ && isEnabled() ? c.onSurface : c.onSurfaceVariant);
    const QRectF area = textRect();
    const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(area.width()));
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, shown);

    if (isEnabled()) {
        velmora::icon(QStringLiteral("expand_more"), kChevron, c.onSurfaceVariant).paint(&painter, chevronRect().toRect());
    }
    if (keyboardFocus_.visible()) {
        // Takes back the disabled opacity, so the ring is drawn at full strength and over
        // everything else.
        painter.setOpacity(1);
        paintFocusRing(painter, QRectF(rect()), kRadius, theme.components.focusRing);
    }
}

void SelectorBox::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // There is no flag until the first setLeadingFlag(). A hidden one is moved too, which does no
    // harm, as it is placed again before it is shown.
    if (flag_) {
        flag_->setGeometry(leadingRect().toRect());
    }
}

void SelectorBox::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The enabled state also decides the chevron and the text's right limit, hence the repaint
        // along with the cursor.
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void SelectorBox::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // The border and state layer are chosen from the hover state at paint time, so entering and
    // leaving each need a repaint.
    update();
}

void SelectorBox::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

} // namespace velmora
