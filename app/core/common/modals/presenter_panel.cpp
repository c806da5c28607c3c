/*
 * Wraps a content widget in padding and paints a filled shape with separately rounded corners
 * behind it. The constructor hands the content to a layout; each paint then works out the outline
 * and the colour afresh from the current size, the stored radii and the theme.
 */
#include "core/common/modals/presenter_panel.h"

#include "core/theme/theme_controller.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velmora {

PresenterPanel::PresenterPanel(QWidget* content, Corners corners, QMargins padding, QWidget* parent, ThemeColor fill)
    : QWidget(parent), content_(content), corners_(corners), fill_(fill)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    // Adding the content to the layout makes the panel its parent, so the panel deletes it.
    layout->addWidget(content);
}

void PresenterPanel::paintEvent(QPaintEvent*)
{
    const QRectF box = QRectF(rect());
    QPainterPath shape;
    const Corners& c = corners_;
    // A corner of radius 0 is square: an arc of no size would leave the shape open.
    const auto corner = [&shape](QPointF at, qreal radius, QRectF arc, qreal start) {
        if (radius <= 0) {
            shape.lineTo(at);
        } else {
            shape.arcTo(arc, start, -90);
        }
    };
    // The outline runs clockwise, and each call also draws the straight edge leading to its
    // corner. With a width of 100 and radii of 12, the top edge goes from x 12 to 88, then the arc
    // turns inside a 24 by 24 square.
    shape.moveTo(box.left() + c.topLeft, box.top());
    corner(box.topRight(), c.topRight, QRectF(box.right() - 2 * c.topRight, box.top(), 2 * c.topRight, 2 * c.topRight), 90);
    corner(box.bottomRight(), c.bottomRight,
           QRectF(box.right() - 2 * c.bottomRight, box.bottom() - 2 * c.bottomRight, 2 * c.bottomRight, 2 * c.bottomRight), 0);
    corner(box.bottomLeft(), c.bottomLeft,
           QRectF(box.left(), box.bottom() - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft), 270);
    corner(box.topLeft(), c.topLeft, QRectF(box.left(), box.top(), 2 * c.topLeft, 2 * c.topLeft), 180);
    shape.closeSubpath();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, fill_.resolve(appTheme(this)));
}

} // namespace velmora
