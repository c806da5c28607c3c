/*
 * Renders a themed SVG at a fixed width, reading it once at construction for its proportions and
 * again on each paint so that it follows the current theme. A picture that cannot be read leaves
 * the aspect at zero, which gives the widget no height and makes painting return early.
 */
#include "core/common/widgets/v_svg_picture.h"

#include "core/theme/theme_controller.h"
#include "core/theme/themed_svg.h"

#include <QPainter>
#include <QSvgRenderer>

namespace velmora {

VSvgPicture::VSvgPicture(const QString& resourcePath, qreal width, std::optional<ThemeColor> tint, QWidget* parent)
    : QWidget(parent), path_(resourcePath), width_(width), tint_(std::move(tint))
{
    const QSvgRenderer renderer(themedSvg(path_, appTheme(this)));
    if (renderer.isValid() && renderer.viewBoxF().width() > 0) {
        // A view box of 48 by 24 gives 0.5, so a width of 30 makes a height of 15.
        aspect_ = renderer.viewBoxF().height() / renderer.viewBoxF().width();
    }
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize VSvgPicture::sizeHint() const
{
    return {qCeil(width_), qCeil(width_ * aspect_)};
}

void VSvgPicture::paintEvent(QPaintEvent*)
{
    if (!isValid()) {
        return;
    }
    const AppTheme& theme = appTheme(this);
    QSvgRenderer renderer(themedSvg(path_, theme));
    QPainter painter(this);
    if (!tint_) {
        renderer.render(&painter, QRectF(rect()));
        return;
    }
    // Drawn apart, then coloured where it has drawn.
    const qreal ratio = devicePixelRatioF();
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        // Scoped so that this painter has finished with the image before it is drawn below.
        QPainter onPicture(&picture);
        renderer.render(&onPicture, QRectF(rect()));
        // Keeps the alpha already drawn and replaces the colour, so soft edges stay soft.
        onPicture.setCompositionMode(QPainter::CompositionMode_SourceIn);
        onPicture.fillRect(rect(), tint_->resolve(theme));
    }
    painter.drawImage(QPointF(0, 0), picture);
}

} // namespace velmora
