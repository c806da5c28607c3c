#pragma once

#include "features/chat/presentation/widgets/source_indicator.h"

#include <QImage>

class QPainter;

namespace velmora {

struct AppTheme;

// Paints one circle of a source indicator at `top`: its picture when there is one, else its text on
// the first badge colour or near-black, ringed in the surface colour so overlapping circles stay apart.
void paintSourceAvatar(QPainter& painter, const SourceAvatar& avatar, qreal top, const QImage& picture,
                       const AppTheme& theme, qreal devicePixelRatio);

// A numbered badge filling `circle` in the source's colour (`number` from 1), its number centred.
void paintSourceBadge(QPainter& painter, const QRectF& circle, int number, qreal fontSize, qreal devicePixelRatio);

} // namespace velmora
