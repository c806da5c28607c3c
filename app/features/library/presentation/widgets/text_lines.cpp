/*
 * Breaks a text into lines once, in of(), and keeps the result with its font and line height.
 * lineRects and paint step down by that same line height, so the rectangles match the drawn lines.
 */
#include "features/library/presentation/widgets/text_lines.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace velmora {

TextLines TextLines::of(const QString& text, const QFont& font, int width, int maxLines, qreal lineHeight)
{
    TextLines made{.lines = {}, .font = font, .lineHeight = int(std::ceil(QFontInfo(font).pixelSize() * lineHeight))};
    const QFontMetrics metrics(font);
    // Never lower than the font needs: 14 pixels at 1.4 give 19.6, rounded up to 20, but at 1.0
    // they give 14, raised to 17 if the font is 17 high.
    made.lineHeight = std::max(made.lineHeight, metrics.height());
    if (text.isEmpty() || width <= 0) {
        // No lines, so height() is 0, though font and line height are set.
        return made;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a maxLines of 3 this holds once two lines are stored; with 0 it never does, and the
        // text runs on without a limit.
        if (made.lines.size() + 1 == maxLines) {
            // The last line allowed takes the rest of the text, cut to the width.
            const QString rest = text.mid(line.textStart()).simplified();
            made.lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        made.lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return made;
}

QList<QRect> TextLines::lineRects(QPoint topLeft) const
{
    const QFontMetrics metrics(font);
    QList<QRect> rects;
    for (int index = 0; index < lines.size(); ++index) {
        rects << QRect(topLeft.x(), topLeft.y() + index * lineHeight, metrics.horizontalAdvance(lines[index]), lineHeight);
    }
    return rects;
}

void TextLines::paint(QPainter& painter, QPoint topLeft) const
{
    const QFontMetrics metrics(font);
    painter.setFont(font);
    for (int index = 0; index < lines.size(); ++index) {
        // Centres the font in its line: 20 high with a font of 17 and an ascent of 13, the
        // baseline lies 1 + 13 = 14 below the line's top.
        const int baseline = topLeft.y() + index * lineHeight + (lineHeight - metrics.height()) / 2 + metrics.ascent();
        painter.drawText(QPoint(topLeft.x(), baseline), lines[index]);
    }
}

} // namespace velmora
