#pragma once

#include "core/theme/theme_color.h"

#include <QMargins>
#include <QWidget>

namespace velmora {

// The surface a dialog or a sheet draws its content on: a filled shape with rounded corners (each
// corner its own radius) and inner space around the content.
class PresenterPanel : public QWidget {
    Q_OBJECT
public:
    struct Corners {
        qreal topLeft = 0;
        qreal topRight = 0;
        qreal bottomRight = 0;
        qreal bottomLeft = 0;

        static Corners all(qreal radius) { return {radius, radius, radius, radius}; }
        static Corners top(qreal radius) { return {radius, radius, 0, 0}; }
    };

    PresenterPanel(QWidget* content, Corners corners, QMargins padding, QWidget* parent = nullptr,
                   ThemeColor fill = ThemeColor(&ComponentColors::presenterSurface));

    QWidget* content() const { return content_; }
    const Corners& corners() const { return corners_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* content_;
    Corners corners_;
    ThemeColor fill_;
};

} // namespace velmora
