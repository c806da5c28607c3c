#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace velmora {

// A plain text broken into at most `maxLines` lines of `width`, the last cut with an ellipsis when the
// text goes on; each line `lineHeight` times the font's size high.
struct TextLines {
    QStringList lines;
    QFont font;
    int lineHeight = 0;

    static TextLines of(const QString& text, const QFont& font, int width, int maxLines, qreal lineHeight);

    int height() const { return int(lines.size()) * lineHeight; }
    // Each line's place from `topLeft`, as wide as its text.
    QList<QRect> lineRects(QPoint topLeft) const;
    void paint(QPainter& painter, QPoint topLeft) const;
};

} // namespace velmora
