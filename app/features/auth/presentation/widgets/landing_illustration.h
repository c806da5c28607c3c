#pragma once

#include <QTimer>
#include <QTransform>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace velmora {

class Clock;

// The landing page's world-map illustration, flying in once when the page opens: over 2 seconds a
// value v runs through the ease-out-back curve over the first 60 % (so it overshoots 1 a little,
// then rests at 1), and the picture is drawn moved by (−(1 − v) × 200, (1 − v) × 50), scaled by v
// and turned by −(1 − v) × 0.5 radians, all about its centre.
class LandingIllustration : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kDurationMs = 2000;
    static constexpr qreal kCurveEnd = 0.6;

    // `clock` gives the time the flight is measured on (the system clock when none).
    explicit LandingIllustration(std::shared_ptr<const Clock> clock = nullptr, QWidget* parent = nullptr);
    ~LandingIllustration() override;

    // v at `elapsedMs` after the start.
    static qreal valueAt(qint64 elapsedMs);
    // The transform of the picture drawn in `box` at v.
    static QTransform transformFor(qreal v, const QRectF& box);

    // v now.
    qreal value() const;
    // Draws the moment the clock says now; the frame timer calls it while the flight runs.
    void tick();
    bool isFlying() const { return frames_.isActive(); }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadPicture();

    std::shared_ptr<const Clock> clock_;
    qint64 startedAt_;
    std::unique_ptr<QSvgRenderer> picture_;
    QTimer frames_;
};

} // namespace velmora
