#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// What the centre shows while its first page loads: up to 25 cards of the stand-in message as bones
// (the picture, the subject and the body as long as the example's texts) under a light band that
// sweeps across every 1.5 s, in the list's column.
class NotificationSkeleton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCards = 25;
    static constexpr int kCycleMs = 1500;

    explicit NotificationSkeleton(QWidget* parent = nullptr);

    // The sweep, running while shown; the gallery picks a moment with setCurrentTime.
    QVariantAnimation& cycle() { return cycle_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation cycle_;
};

} // namespace velmora
