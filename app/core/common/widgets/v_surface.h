#pragma once

#include "core/theme/theme_color.h"
#include "core/theme/tokens.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>

class QPainter;

namespace velmora {

// A soft shadow under a surface (soft_shadow.h): its colour, blur, offset and spread.
struct SurfaceShadow {
    ThemeColor color;
    qreal blur = 4;
    QPointF offset;
    qreal spread = 0;
};

// How a surface looks: a rounded box filled, edged and shadowed from the theme's colours. A radius
// of at least half the shorter side makes a pill, or a circle of a square.
struct SurfaceStyle {
    // None: not filled.
    std::optional<ThemeColor> fill;
    // None: no edge; else a line of `borderWidth` inside the box.
    std::optional<ThemeColor> border;
    qreal radius = tokens::radiusMedium;
    qreal borderWidth = 1;
    std::optional<SurfaceShadow> shadow;
};

// Paints `style` in `box` with the colours of `theme`: the shadow, the fill, the edge.
void paintSurface(QPainter& painter, const QRectF& box, const SurfaceStyle& style, const AppTheme& theme);

// A widget that is a surface behind its children (laid out by the caller), with `margin` of room
// around the box for its shadow.
class VSurface : public QWidget {
public:
    explicit VSurface(SurfaceStyle style, QWidget* parent = nullptr, qreal margin = 0);

    void setSurfaceStyle(SurfaceStyle style);
    const SurfaceStyle& surfaceStyle() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfaceStyle style_;
    qreal margin_;
};

} // namespace velmora
