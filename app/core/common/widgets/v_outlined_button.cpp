/*
 * Builds and paints a pill-shaped button whose label may follow an icon. The constructor ties the
 * clicked signal to the stored callback, so pointer, Space and Enter presses all end there.
 * contentWidth() is the shared measure: both size hints add their padding to it, and paintEvent()
 * centres the icon and label by it, so layout and drawing agree. Colours are read from the theme
 * on each paint and are not kept.
 */
#include "core/common/widgets/v_outlined_button.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QPainter>
#include <QtMath>

namespace velmora {

namespace {

constexpr qreal kHorizontalPadding = 24;
constexpr qreal kFocusInset = 3;
constexpr qreal kDisabledContent = 0.38;
constexpr qreal kDisabledBorder = 0.12;

} // namespace

VOutlinedButton::VOutlinedButton(const QString& label, std::function<void()> onPressed, QWidget* parent)
    : VPressable(parent), onPressed_(std::move(onPressed))
{
    setText(label);
    setFont(componentText().buttonLabel.font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // The callback may be empty, and calling an empty std::function throws, hence the test at each
    // click.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onPressed_) {
            onPressed_();
        }
    });
}

void VOutlinedButton::setIconName(const QString& name)
{
    iconName_ = name;
    // An icon changes contentWidth(), so the layout has to ask for the hints again; update() alone
    // would repaint at the old width.
    updateGeometry();
    update();
}

// The width of what is drawn between the paddings. A label 60 wide gives 60, or 60 + 18 + 8 = 86
// with an icon; the size hint then adds 24 on both sides, making 134.
qreal VOutlinedButton::contentWidth() const
{
    const qreal label = QFontMetricsF(font()).horizontalAdvance(text());
    return iconName_.isEmpty() ? label : label + kIconSize + kIconGap;
}

QSize VOutlinedButton::sizeHint() const
{
    return {qCeil(contentWidth() + 2 * kHorizontalPadding), kHeight};
}

QSize VOutlinedButton::minimumSizeHint() const
{
    // Tighter padding than in sizeHint(), though the content still counts in full, so a narrow
    // layout takes from the sides before the label.
    return {qCeil(contentWidth() + 2 * tokens::spaceLg), kHeight};
}

void VOutlinedButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the half-pixel inset puts the outline on whole pixels
    // inside the widget. At 40 high the pill is 39 high with radius 19.5.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2;
    const QColor foreground = isEnabled() ? theme.components.outlinedButtonForeground
                                          : withOpacity(theme.colors.onSurface, kDisabledContent);
    painter.setPen(QPen(isEnabled() ? theme.components.outlinedButtonBorder
                                    : withOpacity(theme.colors.onSurface, kDisabledBorder),
                        1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(pill, radius, radius);
    // Painted before the icon and label so that the hover or press tint lies beneath them.
    paintStateLayer(painter, pill, radius, foreground, InteractionState::of(*this, keyboardFocus_));
    if (iconName_.isEmpty()) {
        painter.setPen(foreground);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    } else {
        // With 86 of content in a width of 200, the icon starts at 57 and the label at 57 + 18 + 8
        // = 83.
        qreal x = (width() - contentWidth()) / 2;
        velmora::icon(iconName_, kIconSize, foreground)
            .paint(&painter, QRectF(x, (height() - kIconSize) / 2, kIconSize, kIconSize).toRect());
        x += kIconSize + kIconGap;
        painter.setPen(foreground);
        painter.setFont(font());
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
    if (keyboardFocus_.visible()) {
        // The radius shrinks by the same 3 as the rectangle, 19.5 to 16.5, which keeps the ring's
        // curve parallel to the outline.
        paintFocusRing(painter, pill.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset),
                       radius - kFocusInset, theme.components.focusRing);
    }
}

} // namespace velmora
