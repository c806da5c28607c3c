/*
 * Paints a round button from two independent animated values between 0 and 1: readiness_ blends
 * the colours and the shadow, busyness_ fades the arrow out. setReady and setBusy only choose a
 * direction and start the matching animation; each value change asks for a repaint, and paintEvent
 * reads both current values. The spinner is a child widget shown or hidden by setBusy, which
 * leaves the enabled state alone.
 */
#include "features/chat/presentation/widgets/chat_send_button.h"

#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QPainter>

namespace velmora {

namespace {

constexpr int kFillMs = 200;
constexpr int kSwitchMs = 300;
constexpr qreal kArrowSize = 20;
constexpr qreal kSpinnerSize = 18;
constexpr qreal kSpinnerLine = 2.5;
// Room around the disc for its shadow.
constexpr int kShadowRoom = 4;
// 44 for the disc and 4 on each side make a widget 52 across.
constexpr int kOuter = ChatSendButton::kSize + 2 * kShadowRoom;

// Blends each channel linearly, alpha included: from alpha 0.3 to 1, t = 0.5 gives 0.65.
QColor mix(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

ChatSendButton::ChatSendButton(QWidget* parent) : VPressable(parent), spinner_(new VLoader(kSpinnerLine, kSpinnerSize, this))
{
    setObjectName(QStringLiteral("chatSend"));
    setFixedSize(kOuter, kOuter);
    // The spinner lies over the middle of the disc, so presses there must pass through it to the
    // button.
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    spinner_->move((kOuter - spinner_->sizeHint().width()) / 2, (kOuter - spinner_->sizeHint().height()) / 2);
    spinner_->hide();
    for (QVariantAnimation* animation : {&readiness_, &busyness_}) {
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    readiness_.setDuration(kFillMs);
    busyness_.setDuration(kSwitchMs);
    readiness_.setCurrentTime(0);
    busyness_.setCurrentTime(0);
    // setReady compares against the enabled flag, so the button must start disabled to match a
    // readiness of 0.
    setEnabled(false);
    setCursor(Qt::ForbiddenCursor);
}

void ChatSendButton::setReady(bool ready)
{
    if (ready == isEnabled()) {
        return;
    }
    setEnabled(ready);
    setCursor(ready ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    readiness_.setDirection(ready ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (isVisible()) {
        // Starting an animation that is already running does nothing, so a change halfway only
        // flips the direction and the colours turn back from where they are. A stopped one starts
        // from the end its direction calls for.
        readiness_.start();
    } else {
        // A hidden button has no transition to show, so it jumps straight to the final look.
        readiness_.setCurrentTime(ready ? kFillMs : 0);
    }
    update();
}

void ChatSendButton::setBusy(bool busy)
{
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    spinner_->setVisible(busy);
    busyness_.setDirection(busy ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (isVisible()) {
        busyness_.start();
    } else {
        busyness_.setCurrentTime(busy ? kSwitchMs : 0);
    }
    update();
}

QSize ChatSendButton::sizeHint() const
{
    return {kOuter, kOuter};
}

void ChatSendButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal ready = readiness_.currentValue().toReal();
    const QColor resting = withOpacity(theme.colors.outline, 0.3);
    const QRectF disc = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
    // No fill here: the surface supplies the shadow, and the disc is drawn afterwards in a blended
    // colour that is not a plain theme colour.
    SurfaceStyle style{.fill = std::nullopt, .radius = disc.height() / 2};
    if (ready > 0) {
        style.shadow = SurfaceShadow{.color = ThemeColor(&ColorScheme::primary).withOpacity(0.3 * ready),
                                     .blur = 8, .offset = QPointF(0, 2)};
    }
    paintSurface(painter, disc, style, theme);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mix(resting, theme.colors.primary, ready));
    painter.drawEllipse(disc);
    const QColor content = mix(withOpacity(theme.colors.onSurface, 0.5), theme.colors.onPrimary, ready);
    paintStateLayer(painter, disc, disc.height() / 2, content, InteractionState::of(*this, keyboardFocus_));
    // The arrow shrinks and fades as the spinner comes.
    const qreal busy = busyness_.currentValue().toReal();
    if (busy < 1) {
        painter.save();
        painter.setOpacity(1 - busy);
        // Halfway through, at busy = 0.5, the arrow is 20 * 0.75 = 15 across and half transparent.
        const qreal size = kArrowSize * (1 - 0.5 * busy);
        const QRectF box(disc.center() - QPointF(size / 2, size / 2), QSizeF(size, size));
        // Qualified because the button inherits an icon() method that would hide the free
        // function.
        velmora::icon(QStringLiteral("send"), size, content).paint(&painter, box.toRect());
        painter.restore();
    }
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, disc, disc.height() / 2, theme.components.focusRing);
    }
}

} // namespace velmora
