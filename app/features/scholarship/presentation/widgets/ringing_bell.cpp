/*
 * Paints a bell and drives its swing with a single-shot ticker that is started anew after each
 * wait. The time in the cycle is held in elapsed_; tick() adds the wait just finished, tilt()
 * turns the time into an angle, and paintEvent() draws that angle. Showing the widget starts the
 * ticker and hiding it stops it, without resetting elapsed_, so the bell goes on from where it
 * was.
 */
#include "features/scholarship/presentation/widgets/ringing_bell.h"

#include "core/theme/theme_color.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velmora {

namespace {

using std::chrono::milliseconds;

// 960 ms of swing and 1800 ms of rest make a cycle of 2760 ms.
constexpr milliseconds kCycle = RingingBell::kSwing + RingingBell::kRest;
// Three swings to each side within the swing, dying away.
constexpr milliseconds kSwingPeriod{320};
// The clapper lags behind the bell and swings a little further.
constexpr qreal kClapperLead = 1.35;

// An emoji's golds: the same in both themes.
const QColor kBodyLight = QColor::fromRgb(0xFFD54F);
const QColor kBodyDark = QColor::fromRgb(0xF9A825);
const QColor kRim = QColor::fromRgb(0xE08E00);
const QColor kClapper = QColor::fromRgb(0xB26A00);
// fromRgba reads the top byte as alpha: 0x8C of 0xFF is about 55 % opaque.
const QColor kShine = QColor::fromRgba(0x8CFFFFFF);

// Where the bell hangs, in the unit square it is drawn in.
const QPointF kPivot(0.5, 0.12);

// The right half mirrors the left about x = 0.5, so matching x values add up to 1, as 0.29 and
// 0.71 do. A change on one side needs its twin on the other.
QPainterPath bodyPath()
{
    QPainterPath body;
    body.moveTo(0.5, 0.17);
    body.cubicTo(0.36, 0.17, 0.29, 0.28, 0.29, 0.42);
    body.lineTo(0.29, 0.56);
    body.cubicTo(0.29, 0.64, 0.22, 0.68, 0.19, 0.72);
    body.lineTo(0.81, 0.72);
    body.cubicTo(0.78, 0.68, 0.71, 0.64, 0.71, 0.56);
    body.lineTo(0.71, 0.42);
    body.cubicTo(0.71, 0.28, 0.64, 0.17, 0.5, 0.17);
    body.closeSubpath();
    return body;
}

void rotateAboutPivot(QPainter& painter, qreal degrees)
{
    // Painter transforms act on the shape in reverse order: the pivot is moved to the origin, the
    // shape is turned, and the pivot is moved back.
    painter.translate(kPivot);
    painter.rotate(degrees);
    painter.translate(-kPivot);
}

} // namespace

RingingBell::RingingBell(qreal size, SingleShotTimer* ticker, QWidget* parent)
    : QWidget(parent), size_(size), ticker_(ticker ? ticker : new PreciseSingleShotTimer)
{
    // Parenting the ticker makes the bell its owner, whether it was passed in or made here.
    ticker_->setParent(this);
    connect(ticker_, &SingleShotTimer::fired, this, &RingingBell::tick);
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize RingingBell::sizeHint() const
{
    return {qCeil(size_), qCeil(size_)};
}

qreal RingingBell::tilt() const
{
    if (elapsed_ >= kSwing) {
        return 0;
    }
    const qreal t = qreal(elapsed_.count());
    const qreal fade = 1 - t / qreal(kSwing.count());
    // A sine whose height shrinks in a straight line to 0. At 80 ms the fade is about 0.92 and the
    // sine 1, giving 11 degrees; at 240 ms they are 0.75 and -1, giving -9.
    return kMaxTilt * fade * std::sin(2 * M_PI * t / qreal(kSwingPeriod.count()));
}

void RingingBell::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    waitForNextStep();
}

void RingingBell::hideEvent(QHideEvent* event)
{
    // A wait cut short here is not counted, since elapsed_ moves only in tick().
    ticker_->stop();
    QWidget::hideEvent(event);
}

void RingingBell::waitForNextStep()
{
    // While it rests nothing changes: one wait to the next swing, no frames.
    waiting_ = elapsed_ < kSwing ? kFrame : kCycle - elapsed_;
    ticker_->start(waiting_);
}

void RingingBell::tick()
{
    // Noted before the time moves on, so the step from 944 to 960 ms still repaints and leaves the
    // bell upright for the rest.
    const bool wasSwinging = elapsed_ < kSwing;
    // The wait after the swing is 1800 ms, so 960 becomes 2760 and wraps to 0, where the next
    // swing begins.
    elapsed_ = (elapsed_ + waiting_) % kCycle;
    if (wasSwinging || elapsed_ < kSwing) {
        update();
    }
    waitForNextStep();
}

void RingingBell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on all coordinates and pen widths are fractions of the widget's side.
    painter.scale(width(), height());
    painter.setPen(Qt::NoPen);
    const qreal angle = tilt();

    // The ringing, on both sides, as strong as the swing is wide.
    if (const qreal strength = std::abs(angle) / kMaxTilt; strength > 0.15) {
        QPen wave(withOpacity(kBodyDark, strength), 0.035, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(wave);
        painter.setBrush(Qt::NoBrush);
        const QPointF centre(0.5, 0.46);
        for (const qreal radius : {0.38, 0.46}) {
            const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
            // Arc angles are in sixteenths of a degree, counted from three o'clock: 32 degrees
            // centred on 180 for the left side, then 32 centred on 0 for the right.
            painter.drawArc(ring, int((180 - 16) * 16), int(32 * 16));
            painter.drawArc(ring, int(-16 * 16), int(32 * 16));
        }
        // Without this the shapes below would be outlined with the wave pen.
        painter.setPen(Qt::NoPen);
    }

    // Saved and restored so that the clapper's turn, up to 16.2 degrees, is not added to the
    // bell's. It is drawn first, so the rim covers its top.
    painter.save();
    rotateAboutPivot(painter, angle * kClapperLead);
    painter.setBrush(kClapper);
    painter.drawEllipse(QPointF(0.5, 0.80), 0.065, 0.065);
    painter.restore();

    rotateAboutPivot(painter, angle);
    painter.setBrush(kRim);
    painter.drawEllipse(QPointF(0.5, 0.13), 0.055, 0.055);
    // The gradient spans the narrow part of the body; the flared edges outside it take the nearest
    // end colour.
    QLinearGradient gold(QPointF(0.29, 0), QPointF(0.71, 0));
    gold.setColorAt(0, kBodyLight);
    gold.setColorAt(1, kBodyDark);
    painter.setBrush(gold);
    painter.drawPath(bodyPath());
    painter.setBrush(kRim);
    painter.drawRoundedRect(QRectF(0.17, 0.69, 0.66, 0.08), 0.04, 0.04);
    // A light catching the left shoulder.
    QPen shine(kShine, 0.04, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(shine);
    painter.setBrush(Qt::NoBrush);
    QPainterPath gleam;
    gleam.moveTo(0.37, 0.56);
    gleam.lineTo(0.37, 0.42);
    gleam.cubicTo(0.37, 0.34, 0.40, 0.28, 0.45, 0.25);
    painter.drawPath(gleam);
}

} // namespace velmora
