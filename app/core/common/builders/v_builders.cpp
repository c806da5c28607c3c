/*
 * Builds two small pieces of interface for the screens: a square button that floats over its
 * surroundings and a row with a title and an optional trailing widget. The button's class sets up
 * size, shadow and focus and paints only the press tint and focus ring, while the builder function
 * ties its click to the caller's callback. Both results are owned by the parent passed in, or by
 * the caller when it is null.
 */
#include "core/common/builders/v_builders.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_pressable.h"
#include "core/responsive/design_scale.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Scaled by designUnit() at paint time: at a unit of 1.5 the corners are 24 pixels.
constexpr qreal kRadius = 16; // design units

class FloatingButton : public VPressable {
public:
    FloatingButton(QWidget* child, qreal size, QWidget* parent) : VPressable(parent)
    {
        setObjectName(QStringLiteral("floatingButton"));
        // The cast drops the fraction: a size of 56.8 gives 56 by 56.
        setFixedSize(int(size), int(size));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child, 0, Qt::AlignCenter);
        // Presses fall through to the button; a child that handled them itself would keep
        // clicked() from firing.
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, 26));
        shadow->setOffset(0, 2);
        shadow->setBlurRadius(8);
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The child draws the face; the button adds the press ripple's tint and the focus ring.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = kRadius * designUnit(this);
        paintStateLayer(painter, QRectF(rect()), radius, appTheme(this).colors.onSurface, {.pressed = isDown()});
        if (hasFocus()) {
            painter.setPen(QPen(appTheme(this).components.focusRing, tokens::focusRingWidth));
            painter.setBrush(Qt::NoBrush);
            // A stroke is centred on its path, so the rectangle is drawn in by 1 to leave room for
            // the ring's outer half.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
        }
    }
};

} // namespace

QWidget* buildFloatingButton(QWidget* child, std::function<void()> onTap, qreal size, QWidget* parent)
{
    auto* button = new FloatingButton(child, size, parent);
    QObject::connect(button, &QAbstractButton::clicked, button, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a button without an action ignores the click.
        if (onTap) {
            onTap();
        }
    });
    return button;
}

QWidget* buildListTile(const QString& title, const TextStyle& titleStyle, QWidget* trailing, QWidget* parent)
{
    auto* tile = new QWidget(parent);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the title the spare width, which pushes `trailing` to the end.
    row->addWidget(new VLabel(title, titleStyle, std::nullopt, tile), 1);
    if (trailing) {
        row->addWidget(trailing);
    }
    return tile;
}

} // namespace velmora
