/*
 * Draws a fixed-size round button from its interaction state, with the colour resolved against the
 * theme at each repaint. The same colour tints both the state layer and the icon, and one name
 * serves as accessible name and tooltip.
 */
#include "core/common/widgets/v_icon_button.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QPainter>

namespace velmora {

VIconButton::VIconButton(const QString& iconName, qreal iconSize, ThemeColor color, const QString& accessibleName,
                         QWidget* parent, qreal padding)
    : VPressable(parent), iconName_(iconName), iconSize_(iconSize), padding_(padding), color_(std::move(color))
{
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
}

void VIconButton::setIconName(const QString& name)
{
    iconName_ = name;
    update();
}

QSize VIconButton::sizeHint() const
{
    // Padding counts on both sides: an icon of 24 with padding 8 makes a button of 40.
    const int side = qCeil(iconSize_ + 2 * padding_);
    return {side, side};
}

void VIconButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const QColor color = color_.resolve(theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect());
    // Painted before the icon so that the layer lies behind it; half the height as radius makes
    // the square a disc.
    paintStateLayer(painter, disc, disc.height() / 2, color, InteractionState::of(*this, keyboardFocus_));
    velmora::icon(iconName_, iconSize_, color).paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // Focus alone draws no ring; the keyboard tracker must also call for it.
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, disc, disc.height() / 2, theme.components.focusRing);
    }
}

} // namespace velmora
