#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// A list while its first page loads: placeholder content (a title block and cards of a placeholder
// record), out of reach of the pointer and the keyboard, under a light band that sweeps across it.
class VContentSkeleton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 1500;

    explicit VContentSkeleton(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    // The sweep, running while shown; tests and the gallery pick a moment with setCurrentTime.
    QVariantAnimation& cycle() { return cycle_; }

    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* content_;
    QWidget* band_;
    QVariantAnimation cycle_;
};

} // namespace velmora
