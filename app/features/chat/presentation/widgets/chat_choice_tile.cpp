/*
 * Draws a selectable tile and fades it between its resting and chosen looks. setSelected() drives
 * one animated value between 0 and 1, each step asks for a repaint, and paintEvent() uses that
 * value to blend colours, border and shadow. A press or a key only runs the owner's callback; the
 * tile does not select itself, so the owner has to call setSelected() in answer.
 */
#include "features/chat/presentation/widgets/chat_choice_tile.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/soft_shadow.h"
#include "core/theme/color_scheme.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>

#include <algorithm>

namespace velmora {

ChatChoiceTile::ChatChoiceTile(Selected look, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), look_(look)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    change_.setDuration(kChangeMs);
    change_.setEasingCurve(QEasingCurve::OutCubic);
    // Start and end are both 0, so a new tile rests unselected.
    change_.setStartValue(0.0);
    change_.setEndValue(0.0);
    connect(&change_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a tile made without a callback has to be
        // checked for here.
        if (onTap) {
            onTap();
        }
    });
}

void ChatChoiceTile::setSelected(bool selected)
{
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    // A change starts from the value now on screen: a tile deselected at 0.6 fades from 0.6 to 0
    // instead of jumping to 1 first.
    const qreal from = change_.currentValue().isValid() ? change_.currentValue().toReal() : 0.0;
    change_.stop();
    change_.setStartValue(from);
    change_.setEndValue(selected ? 1.0 : 0.0);
    // Not shown yet: it simply is as chosen.
    if (isVisible()) {
        change_.start();
    } else {
        // With start and end equal, setting the time to 0 puts the final value in place at once,
        // and a hidden tile appears later without a fade.
        change_.setStartValue(selected ? 1.0 : 0.0);
        change_.setCurrentTime(0);
    }
    update();
}

void ChatChoiceTile::setAspectRatio(qreal ratio)
{
    aspect_ = ratio;
    updateGeometry();
}

int ChatChoiceTile::heightForWidth(int width) const
{
    const int least = layout() ? layout()->minimumSize().height() : 0;
    // The ratio gives way to the content: at ratio 2 a width of 200 asks for 100, but views that
    // need 120 get 120. Layouts come here only while hasHeightForWidth() is true, that is with a
    // ratio above 0.
    return std::max(least, qRound(width / aspect_));
}

QSize ChatChoiceTile::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

QSize ChatChoiceTile::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

void ChatChoiceTile::childEvent(QChildEvent* event)
{
    QAbstractButton::childEvent(event);
    // A label inside the tile would otherwise take the press itself. The attribute covers the
    // child's own children as well, so setting it on direct children is enough.
    if (event->added() && event->child()->isWidgetType()) {
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void ChatChoiceTile::keyPressEvent(QKeyEvent* event)
{
    // Return clicks as soon as it goes down; Space is left to QAbstractButton, which clicks on
    // release.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ChatChoiceTile::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const qreal t = change_.currentValue().isValid() ? change_.currentValue().toReal() : (selected_ ? 1.0 : 0.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painting is clipped to the widget, so the box keeps 3 pixels free on each side for the
    // shadow around it.
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    if (t > 0) {
        paintSoftShadow(painter, box, kRadius, withOpacity(theme.colors.primary, 0.18 * t), 6, QPointF(0, 2));
    }
    const QColor rest = theme.colors.surfaceContainerLow;
    const QColor chosen = look_ == Selected::filled ? theme.colors.primary : lerpColor(rest, theme.colors.primary, 0.1);
    // The border grows from 1 to 2 with the fade. Insetting by half its width keeps the stroke
    // inside the box: at full selection, by 1 pixel.
    const qreal borderWidth = 1 + t;
    painter.setPen(QPen(lerpColor(theme.colors.outlineVariant, theme.colors.primary, t), borderWidth));
    painter.setBrush(lerpColor(rest, chosen, t));
    const qreal inset = borderWidth / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
    // Unlike the fill, this colour switches at once with the selection instead of following the
    // fade.
    const QColor content = selected_ && look_ == Selected::filled ? theme.colors.onPrimary : theme.colors.primary;
    paintStateLayer(painter, box, kRadius, content, InteractionState::of(*this, keyboardFocus_), tokens::controlStates);
    if (keyboardFocus_.visible() && hasFocus()) {
        paintFocusRing(painter, box, kRadius, theme.components.focusRing);
    }
}

} // namespace velmora
