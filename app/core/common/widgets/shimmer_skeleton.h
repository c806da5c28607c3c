#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QVariantAnimation>
#include <QWidget>

class QPainter;

namespace velmora {

struct AppTheme;

// What a view shows while its content loads: grey shapes where the content will stand (the bones a
// subclass lays out, in the surface-container colour) under a light band that sweeps across them
// every 1.5 s while the view is shown.
class ShimmerSkeleton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 1500;

    explicit ShimmerSkeleton(QWidget* parent = nullptr);

    // The sweep, running while shown; tests and the gallery pick a moment with setCurrentTime.
    QVariantAnimation& cycle() { return cycle_; }

protected:
    struct Bones {
        QPainterPath shapes;
        // What the band crosses, from fully left of it to fully right of it.
        QRectF sweep;
    };

    // The shapes of the content; a subclass may paint what stands under them first (a card's surface).
    virtual Bones bones(QPainter& painter, const AppTheme& theme) = 0;

    void paintEvent(QPaintEvent* event) final;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation cycle_;
};

} // namespace velmora
