#pragma once

#include <QColor>
#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

namespace velmora {

// Our "home" logo, 15 across in the on-surface colour, growing from 0.8 to 1.2 of its size and back,
// eased in and out, without end while shown. It fills its own square with the page's surface, so a
// tick repaints this square alone.
class PulsingMark final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kSide = 15;
    static constexpr qreal kSmallest = 0.8;
    static constexpr qreal kLargest = 1.2;
    static constexpr std::chrono::milliseconds kHalfCycle{500};

    explicit PulsingMark(std::chrono::milliseconds halfCycle = kHalfCycle, QWidget* parent = nullptr);

    // The scale drawn at the animation's current time.
    qreal scale() const;
    // The animation, running while the mark is shown; tests pick a moment with setCurrentTime.
    QVariantAnimation& pulse() { return pulse_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation pulse_;
    // The logo tinted at its largest, made again when its colour or the pixel ratio changes.
    QImage logo_;
    QColor logoColor_;
};

} // namespace velmora
