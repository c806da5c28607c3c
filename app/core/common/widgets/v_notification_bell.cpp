/*
 * Draws a round bell button that marks incoming user notifications with a dot and a turning arc,
 * and opens the notifications page when clicked. Socket states pass through a type filter to
 * notified(), which sets the two flags paintEvent() reads and starts the animation whose ticks
 * repaint the bell. A timer ends the arc, while the dot stays until a click. The first showing
 * also schedules the permission prompt, if one was supplied.
 */
#include "core/common/widgets/v_notification_bell.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/widgets/state_layer.h"
#include "core/l10n/core_texts.h"
#include "core/route/app_router.h"
#include "core/services/push_notification/notification_permission_prompt.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace velmora {
namespace {

constexpr qreal kIcon = 20;
constexpr qreal kRing = 32;
constexpr qreal kRingStroke = 2;
constexpr qreal kDot = 8;
constexpr int kTurnMs = 1000;

// Each level is checked before it is read, because get<std::string>() throws on a value of another
// type; a payload with a number under "type" simply doesn't match.
bool isUserNotification(const Json& notification)
{
    if (!notification.is_object()) {
        return false;
    }
    const auto message = notification.find("message");
    if (message == notification.end() || !message->is_object()) {
        return false;
    }
    const auto type = message->find("type");
    return type != message->end() && type->is_string() && type->get<std::string>() == "user_notification";
}

} // namespace

VNotificationBell::VNotificationBell(Dependencies dependencies, QWidget* parent)
    : VPressable(parent), dependencies_(std::move(dependencies))
{
    setObjectName(QStringLiteral("notificationBell"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    spin_.setStartValue(0.0);
    spin_.setEndValue(360.0);
    spin_.setDuration(kTurnMs);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // The dot is cleared even when no router is found. An arc still turning is left to its timer.
    connect(this, &QAbstractButton::clicked, this, [this] {
        dot_ = false;
        update();
        if (AppRouter* router = AppRouter::of(this)) {
            router->push(QStringLiteral("/notifications"));
        }
    });
    dependencies_.socket.bind(this, [this](const AppSocketCubit::StatePtr& state) {
        AppSocketCubit::forEachNotification(state, [this](const Json& notification) {
            if (isUserNotification(notification)) {
                notified();
            }
        });
    });
    retranslate();
}

void VNotificationBell::notified()
{
    dot_ = true;
    ring_ = true;
    spin_.start();
    update();
    // The bell is the timer's context, so the callback is dropped if the bell is destroyed first.
    QTimer::singleShot(dependencies_.ringDuration, this, [this] {
        ring_ = false;
        spin_.stop();
        update();
    });
}

void VNotificationBell::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    retranslate();
    if (!prompted_ && dependencies_.prompt) {
        // Set before the delay starts, so hiding and showing the bell meanwhile can't schedule a
        // second prompt.
        prompted_ = true;
        QTimer::singleShot(dependencies_.prompt->delay(), this, [this] {
            dependencies_.prompt->prompt(QPointer<QWidget>(this));
        });
    }
}

void VNotificationBell::retranslate()
{
    setAccessibleName(l10n(this).core().notificationBellLabel());
    setToolTip(accessibleName());
}

void VNotificationBell::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void VNotificationBell::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    const QPointF centre = area.center();
    const QRectF disc = area.adjusted(2, 2, -2, -2);
    paintStateLayer(painter, disc, disc.width() / 2, theme.colors.onSurface, InteractionState::of(*this, keyboardFocus_));
    const QRectF glyph(centre - QPointF(kIcon / 2, kIcon / 2), QSizeF(kIcon, kIcon));
    velmora::icon(QStringLiteral("notifications"), kIcon, theme.colors.onSurface).paint(&painter, glyph.toAlignedRect());
    if (ring_) {
        painter.save();
        painter.translate(centre);
        painter.rotate(spin_.currentValue().toReal());
        painter.setPen(QPen(theme.colors.error, kRingStroke, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path: the radius is (32 - 2) / 2 = 15, and the stroke covers 14
        // to 16, so the outer diameter is exactly kRing.
        const qreal r = (kRing - kRingStroke) / 2;
        // Qt measures arc angles in sixteenths of a degree, so this is three quarters of a circle;
        // the gap makes the turning visible.
        painter.drawArc(QRectF(-r, -r, 2 * r, 2 * r), 0, 270 * 16);
        painter.restore();
    }
    if (dot_) {
        painter.setPen(QPen(theme.colors.surface, 1.5));
        painter.setBrush(theme.colors.error);
        // The dot's box ends one pixel beyond the icon's right edge and starts one above its top.
        painter.drawEllipse(QRectF(glyph.right() - kDot + 1, glyph.top() - 1, kDot, kDot));
    }
    if (keyboardFocus_.visible() && hasFocus()) {
        paintFocusRing(painter, area, area.width() / 2, theme.components.focusRing);
    }
}

} // namespace velmora
