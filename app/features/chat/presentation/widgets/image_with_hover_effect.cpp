/*
 * Stacks a child widget and a painted overlay on the same rectangle and fades the overlay with the
 * pointer. Entering and leaving set hovered_ and the direction of one shared animation; its value
 * lands in opacity_, which the overlay reads each time it paints.
 */
#include "features/chat/presentation/widgets/image_with_hover_effect.h"

#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velmora {
namespace {

constexpr qreal kBadge = 40;
constexpr qreal kGlyph = 22;

} // namespace

// A widget of its own because a parent paints beneath its children: drawn by the owner, the shade
// and badge would be covered by the child.
class ImageWithHoverEffect::Overlay final : public QWidget {
public:
    explicit Overlay(ImageWithHoverEffect* owner) : QWidget(owner), owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal opacity = owner_->overlayOpacity();
        if (opacity <= 0) {
            return;
        }
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(opacity);
        // Keeps the shade out of the corners that radius_ rounds off.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), owner_->radius_, owner_->radius_);
        painter.setClipPath(clip);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, velmora::withOpacity(theme.components.mediaBackground, 0));
        shade.setColorAt(1, velmora::withOpacity(theme.components.mediaBackground, 0.3));
        painter.fillRect(rect(), shade);
        // Centred: in a 200 by 100 widget the badge starts at (80, 30) and ends at (120, 70).
        const QRectF badge(QPointF(width(), height()) / 2 - QPointF(kBadge, kBadge) / 2, QSizeF(kBadge, kBadge));
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.components.mediaForeground);
        painter.drawEllipse(badge);
        const QRectF glyph(badge.center() - QPointF(kGlyph, kGlyph) / 2, QSizeF(kGlyph, kGlyph));
        icon(QStringLiteral("zoom_in"), kGlyph, theme.components.mediaBackground).paint(&painter, glyph.toAlignedRect());
    }

private:
    ImageWithHoverEffect* owner_;
};

ImageWithHoverEffect::ImageWithHoverEffect(QWidget* child, qreal radius, QWidget* parent)
    : QWidget(parent), child_(child), overlay_(new Overlay(this)), radius_(radius)
{
    // The child now belongs to this widget and is deleted with it.
    child_->setParent(this);
    child_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The overlay was created before the child was reparented, so the child would otherwise lie on
    // top of it.
    overlay_->raise();
    fade_.setDuration(kFadeMs);
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    fade_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        opacity_ = value.toReal();
        overlay_->update();
    });
}

void ImageWithHoverEffect::onEnter()
{
    if (hovered_) {
        return;
    }
    hovered_ = true;
    // A running fade turns round where it is: a pointer that leaves 80 ms in fades out over 80 ms.
    // Only a stopped animation needs start().
    fade_.setDirection(QAbstractAnimation::Forward);
    if (fade_.state() != QAbstractAnimation::Running) {
        fade_.start();
    }
}

void ImageWithHoverEffect::onExit()
{
    if (!hovered_) {
        return;
    }
    hovered_ = false;
    fade_.setDirection(QAbstractAnimation::Backward);
    // Started backwards from a stop, the animation begins at its end value, full opacity, and runs
    // down to 0.
    if (fade_.state() != QAbstractAnimation::Running) {
        fade_.start();
    }
}

void ImageWithHoverEffect::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    onEnter();
}

void ImageWithHoverEffect::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    onExit();
}

void ImageWithHoverEffect::resizeEvent(QResizeEvent*)
{
    child_->setGeometry(rect());
    overlay_->setGeometry(rect());
}

} // namespace velmora
