#include "core/common/widgets/v_elevated_button.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_loader.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

namespace velmora {

namespace {

constexpr qreal kHorizontalPadding = 24;
constexpr qreal kDisabledBackground = 0.5;
// Material's disabled container and content opacities.
constexpr qreal kDisabledFill = 0.12;
constexpr qreal kDisabledLabel = 0.38;
constexpr qreal kLoaderLineWidth = 2;
// The focus ring sits inside the pill, this far from its edge, in the label's colour.
constexpr qreal kFocusInset = 3;

} // namespace

VElevatedButton::VElevatedButton(const QString& label, std::function<void()> onPressed, VElevatedButtonStyle style,
                                 QWidget* parent)
    : VPressable(parent), onPressed_(std::move(onPressed)), style_(std::move(style)),
      loader_(new VLoader(kLoaderLineWidth, VLoader::kDefaultSize, this))
{
    setText(label);
    setFont(componentText().buttonLabel.font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    loader_->hide();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onPressed_ && !loading_) {
            onPressed_();
        }
    });
    updateEnabled();
}

void VElevatedButton::setOnPressed(std::function<void()> onPressed)
{
    onPressed_ = std::move(onPressed);
    updateEnabled();
}

void VElevatedButton::setLoading(bool loading)
{
    loading_ = loading;
    loader_->setVisible(loading);
    updateEnabled();
    update();
}

void VElevatedButton::updateEnabled()
{
    setEnabled(onPressed_ && !loading_);
}

qreal VElevatedButton::contentWidth() const
{
    qreal width = QFontMetricsF(font()).horizontalAdvance(text());
    if (!style_.icon.isEmpty()) {
        width += iconGap() + iconSize();
    }
    return width;
}

QSize VElevatedButton::sizeHint() const
{
    return {qCeil(contentWidth() + 2 * kHorizontalPadding), kHeight};
}

QSize VElevatedButton::minimumSizeHint() const
{
    return sizeHint();
}

QRectF VElevatedButton::labelRect() const
{
    // The pair is centred: icon, gap, label (or label, gap, icon).
    const qreal textWidth = QFontMetricsF(font()).horizontalAdvance(text());
    qreal left = (width() - contentWidth()) / 2;
    if (!style_.icon.isEmpty() && style_.iconPosition == VElevatedButtonIconPosition::start) {
        left += iconSize() + iconGap();
    }
    return {left, 0, textWidth, qreal(height())};
}

QRectF VElevatedButton::iconRect() const
{
    if (style_.icon.isEmpty()) {
        return {};
    }
    const QRectF label = labelRect();
    const qreal left = style_.iconPosition == VElevatedButtonIconPosition::start ? label.left() - iconGap() - iconSize()
                                                                                 : label.right() + iconGap();
    return {left, (height() - iconSize()) / 2, iconSize(), iconSize()};
}

void VElevatedButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    loader_->move((width() - loader_->width()) / 2, (height() - loader_->height()) / 2);
}


void VElevatedButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QColor foreground = style_.foregroundColor ? style_.foregroundColor->resolve(theme)
                                               : theme.components.elevatedButtonForeground;
    QColor background = style_.backgroundColor ? style_.backgroundColor->resolve(theme) : theme.colors.primary;
    const QRectF pill = QRectF(rect());

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (loading_) {
        background = withOpacity(background, kDisabledBackground);
    } else if (!isEnabled()) {
        // Without an action it must not pass for one that has: greyed out, fill and label alike.
        background = withOpacity(theme.colors.onSurface, kDisabledFill);
        foreground = withOpacity(theme.colors.onSurface, kDisabledLabel);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(pill, radius(), radius());
    // The layer moves the fill away from the label, never towards it: a label that reads at rest
    // reads under the pointer and the focus too.
    const QColor layer = foreground.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    paintStateLayer(painter, pill, radius(), layer, InteractionState::of(*this, keyboardFocus_));

    if (!loading_) {
        if (!style_.icon.isEmpty()) {
            velmora::icon(style_.icon, iconSize(), foreground).paint(&painter, iconRect().toRect());
        }
        painter.setPen(foreground);
        painter.setFont(font());
        painter.drawText(labelRect(), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

    if (hasFocus() && keyboardFocus_.visible()) {
        const QRectF inner = pill.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        paintFocusRing(painter, inner, radius() - kFocusInset, foreground);
    }
}

} // namespace velmora
