/*
 * Draws a chip with an icon and a label, sized to its text, in the colours of its tone. The
 * setters store the new state and ask for a repaint, and paintEvent() reads it all afresh. A
 * changed icon starts an animation whose value serves as the opacity of the new icon, while the
 * old one fades by the remainder. During loading the child spinner takes the icon's place, so both
 * use the same rectangle.
 */
#include "features/chat/presentation/widgets/message/chat_pill_button.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QPainter>

namespace velmora {
namespace {

constexpr qreal kPaddingX = 10;
constexpr qreal kPaddingY = 6;
constexpr qreal kGap = 6;
constexpr qreal kRadius = 10;

// Shared by sizeHint() and paintEvent(), so the label is measured in the font it is drawn in.
QFont labelFont()
{
    return textTheme().labelSmall.withSize(11).withWeight(500).font();
}

} // namespace

ChatPillButton::ChatPillButton(QString iconName, QString label, QWidget* parent)
    : VPressable(parent), icon_(std::move(iconName)), label_(std::move(label)), loader_(new VLoader(1, kIcon, this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label_);
    loader_->hide();
    fade_.setDuration(kFadeMs);
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ChatPillButton::setIconName(const QString& name)
{
    // Setting the same name again must not restart the fade.
    if (name == icon_) {
        return;
    }
    previousIcon_ = icon_;
    icon_ = name;
    // start() does nothing on a running animation, so it is stopped first; a second change in
    // mid-fade then begins again from 0.
    fade_.stop();
    fade_.start();
    update();
}

void ChatPillButton::setLabel(const QString& label)
{
    label_ = label;
    setAccessibleName(label_);
    // The width follows the label, so the layout has to ask for the hint again.
    updateGeometry();
    update();
}

void ChatPillButton::setTone(Tone tone)
{
    tone_ = tone;
    update();
}

void ChatPillButton::setLoading(bool loading)
{
    loading_ = loading;
    loader_->setVisible(loading);
    update();
}

QSize ChatPillButton::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    // A label 50 wide gives 10 + 16 + 6 + 50 + 10 = 92; qCeil keeps a fractional text width from
    // being cut.
    return {qCeil(kPaddingX + kIcon + kGap + metrics.horizontalAdvance(label_) + kPaddingX),
            qCeil(std::max(kIcon, metrics.height()) + 2 * kPaddingY)};
}

void ChatPillButton::resizeEvent(QResizeEvent*)
{
    loader_->setGeometry(QRectF(kPaddingX, (height() - kIcon) / 2, kIcon, kIcon).toAlignedRect());
}

void ChatPillButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that a one-pixel line along the edge stays within the widget.
    const QRectF chip = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor content = theme.colors.onSurfaceVariant;
    SurfaceStyle style{.fill = ThemeColor(&ColorScheme::onSurface).withOpacity(0.04),
                       .border = ThemeColor(&ColorScheme::outlineVariant),
                       .radius = kRadius};
    if (tone_ == Tone::primary) {
        content = theme.components.primaryText;
        style.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.1);
        style.border = ThemeColor(&ColorScheme::primary).withOpacity(0.4);
    } else if (tone_ == Tone::error) {
        content = theme.components.errorText;
        style.fill = ThemeColor(&ColorScheme::error).withOpacity(0.08);
        style.border = ThemeColor(&ColorScheme::error).withOpacity(0.5);
    }
    paintSurface(painter, chip, style, theme);
    paintStateLayer(painter, chip, kRadius, content, InteractionState::of(*this, keyboardFocus_));
    const QRect glyph = QRectF(kPaddingX, (height() - kIcon) / 2, kIcon, kIcon).toAlignedRect();
    if (!loading_) {
        // Outside a fade the icon is fully opaque. The animation runs linearly, so 75 ms into the
        // 300 the new icon has opacity 0.25 and the old one 0.75.
        const qreal shown = fade_.state() == QAbstractAnimation::Running ? fade_.currentValue().toReal() : 1.0;
        if (shown < 1.0 && !previousIcon_.isEmpty()) {
            painter.setOpacity(1.0 - shown);
            velmora::icon(previousIcon_, kIcon, content).paint(&painter, glyph);
        }
        painter.setOpacity(shown);
        velmora::icon(icon_, kIcon, content).paint(&painter, glyph);
        // The label is drawn next and must not inherit the icon's opacity.
        painter.setOpacity(1.0);
    }
    painter.setFont(labelFont());
    painter.setPen(content);
    // QRect::right() is the last column inside the icon, here 25, so in a chip 92 wide the text
    // starts at 31 and has 52 to fill, enough for the 50 measured.
    painter.drawText(QRectF(glyph.right() + kGap, 0, width() - glyph.right() - kGap - kPaddingX + 1, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label_);
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, chip, kRadius, theme.components.focusRing);
    }
}

} // namespace velmora
