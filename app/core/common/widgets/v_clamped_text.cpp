/*
 * Breaks a text into lines for a given width and paints them one below the other. The same
 * breaking in linesAt serves both measuring and painting, so the height asked for matches the
 * lines drawn. Nothing is cached: each measurement and each paint lays the text out again. Setters
 * that can change the number of lines also call updateGeometry, while colour and alignment only
 * repaint.
 */
#include "core/common/widgets/v_clamped_text.h"

#include "core/theme/theme_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>

namespace velmora {

VClampedText::VClampedText(const QString& text, const QFont& font, ThemeColor color, int maxLines, qreal lineHeight,
                           QWidget* parent)
    : QWidget(parent), text_(text), color_(color), maxLines_(std::max(1, maxLines)), lineHeight_(lineHeight)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(text);
}

void VClampedText::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void VClampedText::setMaxLines(int maxLines)
{
    if (std::max(1, maxLines) == maxLines_) {
        return;
    }
    maxLines_ = std::max(1, maxLines);
    updateGeometry();
    update();
}

void VClampedText::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void VClampedText::setColor(ThemeColor color)
{
    color_ = color;
    update();
}

qreal VClampedText::lineStep() const
{
    // A line height is a multiple of the font's size, as designs give it; never tighter than the
    // font's own ascent and descent, so lines cannot overlap.
    const QFontMetricsF metrics(font());
    // pixelSize() is -1 for a font set in points, whose size is then converted at 72 points to the
    // inch: 12 pt at 96 dpi is 16 px, and a line height of 1.2 asks for 19.2 px.
    const qreal size = font().pixelSize() > 0 ? font().pixelSize() : font().pointSizeF() * logicalDpiY() / 72.0;
    return std::max(metrics.height(), size * lineHeight_);
}

QStringList VClampedText::linesAt(qreal width) const
{
    QStringList lines;
    if (text_.isEmpty() || width <= 0) {
        return lines;
    }
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        // The line just created is not in the list yet, hence the + 1; with a limit of 1 the first
        // line already takes the whole text. elidedText returns the rest unchanged when it fits,
        // so an ellipsis appears only when something is cut.
        if (lines.size() + 1 == maxLines_) {
            // The last line shown holds the rest of the text, cut to fit.
            const QString rest = text_.mid(line.textStart()).simplified();
            lines << QFontMetricsF(font()).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text_.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int VClampedText::heightForWidth(int width) const
{
    const qsizetype count = linesAt(width).size();
    return count == 0 ? 0 : qCeil(count * lineStep());
}

QSize VClampedText::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : qCeil(std::min<qreal>(QFontMetricsF(font()).horizontalAdvance(text_), 400));
    return {width, heightForWidth(width)};
}

QSize VClampedText::minimumSizeHint() const
{
    // A least width of 0 lets a layout narrow the text freely; the least height then follows from
    // the width it has now.
    return {0, heightForWidth(width())};
}

void VClampedText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        updateGeometry();
    }
}

void VClampedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color_.resolve(appTheme(this)));
    const QFontMetricsF metrics(font());
    const qreal step = lineStep();
    // Half of the extra spacing goes above each line: a step of 20 px with a font 16 px high
    // starts the text 2 px down, and the ascent leads from there to the baseline.
    qreal baseline = (step - metrics.height()) / 2 + metrics.ascent();
    for (const QString& line : linesAt(width())) {
        const qreal left = alignment_.testFlag(Qt::AlignHCenter) ? (width() - metrics.horizontalAdvance(line)) / 2 : 0;
        painter.drawText(QPointF(left, baseline), line);
        baseline += step;
    }
}

} // namespace velmora
