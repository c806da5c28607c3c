#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace velmora {

// What one round avatar shows: its picture covering the circle, else a glyph of the icon font,
// else a letter (or a short text such as "+3"), on the background colour.
struct AvatarFace {
    // Null while there is none to show (not loaded, or none to have).
    QImage picture;
    QString icon;
    QString letter;
    QColor background;
    // The glyph's or the letter's colour.
    QColor foreground;
    // The letter's font; none: the title font, semi-bold, sized to the circle.
    std::optional<QFont> font;
    // A ring of `ringWidth` on the circle's edge, over the picture; none: no ring.
    std::optional<QColor> ring;
    qreal ringWidth = 2;
};

// Paints `face` in `circle` (its picture at `devicePixelRatio`, so it stays sharp on a dense screen).
void paintAvatar(QPainter& painter, const QRectF& circle, const AvatarFace& face, qreal devicePixelRatio);

} // namespace velmora
