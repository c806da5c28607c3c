/*
 * Draws a country's flag from an SVG resource, or a globe when the code has none. setCode
 * normalises the code, looks up its resource and drops the old picture; paintEvent renders a new
 * one when needed and keeps it until the size in device pixels changes. The two static functions
 * do the lookup and the rendering without a widget, so other views can use them.
 */
#include "core/common/widgets/v_country_flag.h"

#include "core/common/widgets/accessibility.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QEvent>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace velmora {
namespace {

// Accepts lower case only, so the caller folds the code first. The size is tested before the
// characters, which keeps the indexing within the string.
bool isTwoLetters(const QString& code)
{
    return code.size() == 2 && code[0] >= u'a' && code[0] <= u'z' && code[1] >= u'a' && code[1] <= u'z';
}

} // namespace

VCountryFlag::VCountryFlag(const QString& code, QSizeF size, qreal radius, QWidget* parent)
    : QWidget(parent), size_(size), radius_(radius)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A picture that means a country: whoever shows one names it.
    setAccessibleRole(this, QAccessible::Graphic);
    setCode(code);
}

QString VCountryFlag::flagResource(const QString& code)
{
    const QString lower = code.trimmed().toLower();
    if (!isTwoLetters(lower)) {
        return {};
    }
    const QString path = QStringLiteral(":/flags/%1.svg").arg(lower);
    return QFile::exists(path) ? path : QString();
}

QPixmap VCountryFlag::renderFlag(const QString& resource, QSize pixels)
{
    QSvgRenderer renderer(resource);
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter flagPainter(&pixmap);
    // Covers the area at the flag's own proportions; what overflows is cut evenly on both sides.
    const QSizeF natural = renderer.defaultSize().isEmpty() ? QSizeF(pixels) : QSizeF(renderer.defaultSize());
    // The larger of the two ratios fills both sides. A 60 by 30 flag in 40 by 30 pixels gets
    // max(0.67, 1) = 1 and is drawn from x = -10, losing 10 pixels at each side. A drawing without
    // a size of its own is stretched to the area.
    const qreal scale = std::max(pixels.width() / natural.width(), pixels.height() / natural.height());
    const QSizeF drawn = natural * scale;
    renderer.render(&flagPainter,
                    QRectF(QPointF((pixels.width() - drawn.width()) / 2, (pixels.height() - drawn.height()) / 2), drawn));
    return pixmap;
}

void VCountryFlag::setCode(const QString& code)
{
    code_ = code.trimmed().toLower();
    resource_ = flagResource(code_);
    // paintEvent compares only sizes, so without this the previous country's flag would stay on
    // screen.
    rendered_ = QPixmap();
    setAccessibleName(code_.toUpper());
    update();
}

QSize VCountryFlag::sizeHint() const
{
    return QSize(qCeil(size_.width()), qCeil(size_.height()));
}

void VCountryFlag::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
}

void VCountryFlag::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), size_);
    if (!hasFlag()) {
        // The globe is square and takes the shorter side: in 24 by 18 it is 18 wide and starts at
        // x = 3.
        const qreal side = std::min(area.width(), area.height());
        icon(QStringLiteral("public"), side, theme.colors.onSurfaceVariant)
            .paint(&painter, QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side)).toAlignedRect());
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: 24 by 18 at a ratio of 1.5 becomes 36 by 27.
    const QSize pixels(qCeil(area.width() * ratio), qCeil(area.height() * ratio));
    if (rendered_.size() != pixels) {
        rendered_ = renderFlag(resource_, pixels);
        // Makes the pixmap draw at its logical size. Its size() still counts device pixels, so the
        // comparison above keeps working.
        rendered_.setDevicePixelRatio(ratio);
    }
    QPainterPath shape;
    shape.addRoundedRect(area, radius_, radius_);
    painter.save();
    painter.setClipPath(shape);
    painter.drawPixmap(QPointF(0, 0), rendered_);
    painter.restore();
    painter.setPen(QPen(withOpacity(theme.colors.outlineVariant, 0.6), 1));
    painter.setBrush(Qt::NoBrush);
    // Moved in by half a pixel so the 1 px edge lies inside the area; the radius shrinks with it,
    // but not below 0.
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), std::max<qreal>(0, radius_ - 0.5),
                            std::max<qreal>(0, radius_ - 0.5));
}

} // namespace velmora
