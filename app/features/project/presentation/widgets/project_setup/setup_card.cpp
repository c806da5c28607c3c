/*
 * Turns a button into a card whose size comes from the layout put inside it and whose surface,
 * state layer and focus ring are painted by hand. One flag, interactive_, decides whether pointer
 * and keys can choose the card and whether the state layer is drawn. It is separate from the
 * widget's enabled state, so a card that is not interactive can still hold focus and show its
 * ring.
 */
#include "features/project/presentation/widgets/project_setup/setup_card.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/theme_controller.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>

namespace velmora {

SetupCard::SetupCard(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    surface_.radius = kRadius;
}

void SetupCard::setSurface(SurfaceStyle style)
{
    // The caller's radius is overwritten so that the surface keeps the same corners as the state
    // layer and the focus ring.
    style.radius = kRadius;
    surface_ = std::move(style);
    update();
}

void SetupCard::setInteractive(bool interactive)
{
    interactive_ = interactive;
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

bool SetupCard::hitButton(const QPoint& pos) const
{
    // QAbstractButton asks this before it accepts a mouse press, so a false here stops the click
    // at its start.
    return interactive_ && QAbstractButton::hitButton(pos);
}

QSize SetupCard::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

QSize SetupCard::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

bool SetupCard::hasHeightForWidth() const
{
    return layout() && layout()->hasHeightForWidth();
}

int SetupCard::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : QAbstractButton::heightForWidth(width);
}

void SetupCard::childEvent(QChildEvent* event)
{
    QAbstractButton::childEvent(event);
    // A child can arrive here while still being constructed, so only its QWidget part is used. The
    // attribute also covers the child's own children, which lets presses anywhere on the card
    // reach the button.
    if (event->added() && event->child()->isWidgetType()) {
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void SetupCard::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!interactive_ && (enter || event->key() == Qt::Key_Space)) {
        // Accepting the key keeps it from travelling on to a parent, where Enter could trigger
        // something else.
        event->accept();
        return;
    }
    // Enter clicks as soon as it goes down, while Space is left to the base class, which clicks on
    // release.
    if (enter && event->modifiers() == Qt::NoModifier && isEnabled()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SetupCard::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintSurface(painter, box, surface_, theme);
    if (interactive_) {
        paintStateLayer(painter, box, kRadius, theme.colors.primary, InteractionState::of(*this, keyboardFocus_),
                        tokens::rowStates);
    }
    if (keyboardFocus_.visible() && hasFocus()) {
        paintFocusRing(painter, box, kRadius, theme.components.focusRing);
    }
}

void SetupCard::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void SetupCard::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

} // namespace velmora
