/*
 * Plays a one-time entrance of an SVG picture and then leaves it at rest. The constructor notes
 * the start time, loads the picture and starts a frame timer, whose ticks only ask for a repaint.
 * paintEvent works out the position from the clock, so late or lost frames make the flight coarser
 * but not longer. A palette change loads the picture again, because the theme goes into the SVG
 * when it is loaded.
 */
#include "features/auth/presentation/widgets/landing_illustration.h"

#include "core/common/widgets/accessibility.h"
#include "core/theme/theme_controller.h"
#include "core/theme/themed_svg.h"
#include "core/utils/clock.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace velmora {

namespace {

constexpr auto kPicture = ":/images/map_illustrator.svg";
constexpr int kFrameMs = 16;
constexpr qreal kShiftX = 200;
constexpr qreal kShiftY = 50;
constexpr qreal kTurn = 0.5;
constexpr qreal kAspect = 300.0 / 400.0;
constexpr int kNaturalWidth = 480;

} // namespace

LandingIllustration::LandingIllustration(std::shared_ptr<const Clock> clock, QWidget* parent)
    : QWidget(parent), clock_(clock ? std::move(clock) : systemClock()), startedAt_(clock_->currentMillis())
{
    setObjectName(QStringLiteral("landingIllustration"));
    // A map without words beside the product's name and slogan: decoration.
    hideFromAccessibility(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    loadPicture();
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, &LandingIllustration::tick);
    frames_.start();
}

// Defined here, where QSvgRenderer is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
LandingIllustration::~LandingIllustration() = default;

qreal LandingIllustration::valueAt(qint64 elapsedMs)
{
    // The curve takes 2000 × 0.6 = 1200 ms. At 600 ms t is 0.5 and v already about 1.09; from 1200
    // ms on the clamp holds t, and so v, at 1. A clock that steps back before the start gives 0.
    const qreal curveMs = kDurationMs * kCurveEnd;
    const qreal t = std::clamp(qreal(elapsedMs) / curveMs, 0.0, 1.0);
    return QEasingCurve(QEasingCurve::OutBack).valueForProgress(t);
}

QTransform LandingIllustration::transformFor(qreal v, const QRectF& box)
{
    // `rest` is what remains of the flight. At v = 0.5 the picture is shifted by (-100, 25) and
    // turned by -0.25 radians; past 1 `rest` goes negative, so it swings a little beyond its place
    // to the other side. At v = 1 the transform is the identity.
    const qreal rest = 1 - v;
    const QPointF centre = box.center();
    // The step written last acts first on a point: the centre moves to the origin, the picture is
    // scaled and turned there, moved back, and only then shifted. In another order the shift
    // itself would be scaled and turned.
    QTransform transform;
    transform.translate(-rest * kShiftX, rest * kShiftY);
    transform.translate(centre.x(), centre.y());
    transform.rotateRadians(-rest * kTurn);
    transform.scale(v, v);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

qreal LandingIllustration::value() const
{
    return valueAt(clock_->currentMillis() - startedAt_);
}

void LandingIllustration::tick()
{
    // The repaint below also runs on the tick that stops the timer, so the resting position is
    // drawn even if earlier frames were late.
    if (clock_->currentMillis() - startedAt_ >= kDurationMs) {
        frames_.stop();
    }
    update();
}

QSize LandingIllustration::sizeHint() const
{
    return {kNaturalWidth, qRound(kNaturalWidth * kAspect)};
}

int LandingIllustration::heightForWidth(int width) const
{
    return qRound(width * kAspect);
}

void LandingIllustration::loadPicture()
{
    picture_ = std::make_unique<QSvgRenderer>(themedSvg(QString::fromLatin1(kPicture), appTheme(this)));
}

void LandingIllustration::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        loadPicture();
        update();
    }
}

void LandingIllustration::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Opaque on the page's colour: the entrance's frames repaint the picture alone, nothing beneath it.
    painter.fillRect(event->rect(), appTheme(this).colors.primary);
    // The background is filled before this exit because the widget is marked opaque: Qt clears
    // nothing beneath it, so it must cover its area even without a picture.
    if (!picture_->isValid()) {
        return;
    }
    // The picture keeps its proportions, centred in the widget.
    QSizeF size(width(), width() * kAspect);
    // In a widget of 800 × 300 the full width would need a height of 600, so the height decides
    // instead: 300 / 0.75 = 400 wide, starting at x = 200.
    if (size.height() > height()) {
        size = QSizeF(height() / kAspect, height());
    }
    const QRectF box(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Set only after the fill, which has to stay in plain widget coordinates.
    painter.setTransform(transformFor(value(), box));
    picture_->render(&painter, box);
}

} // namespace velmora
