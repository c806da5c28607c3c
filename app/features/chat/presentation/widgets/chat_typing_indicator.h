#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// Someone is typing: a small bubble with a square lower-left corner holding three dots painted
// from the primary to the secondary colour, which swell one after another, once a second.
class ChatTypingIndicator final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 1000;
    static constexpr qreal kDot = 4;

    explicit ChatTypingIndicator(QWidget* parent = nullptr);

    // The animation, running while the bubble is shown; tests pick a moment with setCurrentTime.
    QVariantAnimation& cycle() { return cycle_; }
    // How far dot `index` (0 to 2) has swelled at the cycle's current time, 0 to 1.
    qreal pulseOf(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation cycle_;
};

} // namespace velmora
