#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// The small ring spinner of buttons and rows: `size` across, a ring `lineWidth` thick whose arc
// turns once every 1200 ms and shows the four colours of a fixed sweep around it on any background.
class VLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kDefaultSize = 20;
    static constexpr int kCycleMs = 1200;

    explicit VLoader(qreal lineWidth, qreal size = kDefaultSize, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The animation, running while the spinner is shown; tests pick a moment with setCurrentTime.
    QVariantAnimation& cycle() { return cycle_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    qreal lineWidth_;
    qreal size_;
    QVariantAnimation cycle_;
};

} // namespace velmora
