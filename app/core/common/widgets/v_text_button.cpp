/*
 * Measures and paints a flat button of a label with an optional icon before or after it. The same
 * width helpers serve the size hint and the painting, so the room asked for matches the room used.
 * The action is held in a member: having one enables the button, having none disables it, and a
 * click calls whichever is held at that moment.
 */
#include "core/common/widgets/v_text_button.h"

#include "core/theme/app_icons.h"
#include "core/theme/theme_controller.h"

#include <QFontMetricsF>
#include <QPainter>

namespace velmora {

namespace {

// The theme's text-button padding: 16 across, 8 up and down.
constexpr QMargins kPadding{16, 8, 16, 8};
constexpr qreal kDisabledContent = 0.38;

} // namespace

VTextButton::VTextButton(const QString& label, std::function<void()> onPressed, VTextButtonOptions options,
                         QWidget* parent)
    : VPressable(parent), onPressed_(std::move(onPressed)), options_(std::move(options))
{
    setText(label);
    setFont(options_.style.textStyle.value_or(componentText().textButton).font());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // With an icon the row can take more width than its content, which is what gives the alignment
    // something to do; without one the button stays at its hint.
    setSizePolicy(options_.icon.isEmpty() ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onPressed_) {
            onPressed_();
        }
    });
    setEnabled(bool(onPressed_));
}

void VTextButton::setOnPressed(std::function<void()> onPressed)
{
    // No new connection is needed, as the click handler reads the member when it runs.
    onPressed_ = std::move(onPressed);
    setEnabled(bool(onPressed_));
}

void VTextButton::setIconName(const QString& name)
{
    options_.icon = name;
    // A first icon, or the loss of one, changes the width, so the layout is told as well.
    updateGeometry();
    update();
}

QMargins VTextButton::padding() const
{
    return options_.style.padding.value_or(kPadding);
}

qreal VTextButton::iconSize() const
{
    return qMax<qreal>(18, QFontMetricsF(font()).height());
}

qreal VTextButton::contentWidth() const
{
    qreal width = QFontMetricsF(font()).horizontalAdvance(text());
    if (!options_.icon.isEmpty()) {
        // A label 60 wide with an icon of 18 comes to 60 + 5 + 18 = 83.
        width += kIconGap + iconSize();
    }
    return width;
}

QSize VTextButton::sizeHint() const
{
    const QMargins pad = padding();
    const qreal contentHeight = qMax(QFontMetricsF(font()).height(), options_.icon.isEmpty() ? 0.0 : iconSize());
    return {qCeil(contentWidth()) + pad.left() + pad.right(), qCeil(contentHeight) + pad.top() + pad.bottom()};
}

QSize VTextButton::minimumSizeHint() const
{
    return sizeHint();
}

void VTextButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QColor foreground = options_.style.foregroundColor ? options_.style.foregroundColor->resolve(theme)
                                                       : theme.components.textButtonForeground;
    if (!isEnabled()) {
        // Replaces even a foreground colour set by the caller.
        foreground = withOpacity(theme.colors.onSurface, kDisabledContent);
    }
    const QRectF content = QRectF(rect()).marginsRemoved(padding().toMarginsF());
    const qreal textWidth = QFontMetricsF(font()).horizontalAdvance(text());

    // Without an icon the label sits in the middle; with one the row is placed by the alignment.
    qreal x = content.left() + (content.width() - contentWidth()) / 2;
    if (!options_.icon.isEmpty()) {
        // In a button 200 wide with padding of 16, content 83 wide starts at 16 on the left, at
        // 184 - 83 = 101 on the right, and otherwise at 58.5.
        if (options_.alignment & Qt::AlignLeft) {
            x = content.left();
        } else if (options_.alignment & Qt::AlignRight) {
            x = content.right() - contentWidth();
        }
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool iconFirst = options_.iconPosition == VTextButtonIconPosition::start;
    const auto drawIcon = [&] {
        const QRectF box(x, content.center().y() - iconSize() / 2, iconSize(), iconSize());
        velmora::icon(options_.icon, iconSize(), foreground).paint(&painter, box.toRect());
        // Moves the start on, so a label drawn after the icon begins beyond it and the gap.
        x += iconSize() + kIconGap;
    };
    if (!options_.icon.isEmpty() && iconFirst) {
        drawIcon();
    }
    painter.setPen(foreground);
    painter.setFont(font());
    // The extra 1 leaves room for rounding, since drawText() clips to its box.
    painter.drawText(QRectF(x, content.top(), textWidth + 1, content.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
    x += textWidth + kIconGap;
    if (!options_.icon.isEmpty() && !iconFirst) {
        drawIcon();
    }

    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, QRectF(rect()), kRadius, theme.components.focusRing);
    }
}

} // namespace velmora
