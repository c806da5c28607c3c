#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class QPainter;

namespace velmora::math {

// A run of glyphs in one font, its baseline starting at `origin`. `scaleY` stretches a delimiter
// taller than the largest face has it.
struct MathGlyphs {
    QString text;
    QFont font;
    QPointF origin;
    qreal scaleY = 1;
    // Drawn in the muted colour: TeX the layout does not know, shown as written.
    bool source = false;
};

// A stroked line (the radical sign).
struct MathStroke {
    QPainterPath path;
    qreal width;
};

// A laid-out formula: the size around its baseline and what to draw, in coordinates whose origin is
// the start of the baseline (y grows downwards, so ascent is above y = 0).
struct MathBox {
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    std::vector<MathGlyphs> glyphs;
    std::vector<QRectF> rules; // fraction bars, overlines, the radical's roof
    std::vector<MathStroke> strokes;

    qreal height() const { return ascent + descent; }

    // Draws the formula with its baseline start at `origin`; the TeX shown as written in `sourceColor`.
    void paint(QPainter& painter, QPointF origin, const QColor& color, const QColor& sourceColor) const;
};

struct MathOptions {
    // The size of the formula's letters, in pixels.
    qreal fontSize = 16;
    // Display mathematics: larger operators with their limits above and below.
    bool display = false;
};

struct MathLayout {
    MathBox box;
    // The formula could not be read (unbalanced braces, an environment left open, nesting too deep):
    // the box shows its whole TeX as written.
    bool shownAsSource = false;
    // The commands and environments the layout does not know, each shown as written where it stood.
    QStringList unknown;
};

// Lays out a formula written in a subset of TeX: fractions, roots, sub- and superscripts, Greek and
// common symbols, operators with limits, growing delimiters, matrices and cases, text and font
// commands. Nothing is dropped: what the layout does not know shows as its TeX.
MathLayout layoutMath(QStringView tex, const MathOptions& options);

} // namespace velmora::math
