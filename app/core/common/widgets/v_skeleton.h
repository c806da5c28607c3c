#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// The loading skeleton of a list: as many placeholder rows as fill the view (a round picture and two
// lines of text, in the surface-container colour) under a light band that sweeps across every 1.5 s.
class VSkeleton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 1500;

    explicit VSkeleton(int rowHeight = 72, QWidget* parent = nullptr);

    int rowHeight() const { return rowHeight_; }
    // The sweep, running while shown; tests and the gallery pick a moment with setCurrentTime.
    QVariantAnimation& cycle() { return cycle_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int rowHeight_;
    QVariantAnimation cycle_;
};

} // namespace velmora
