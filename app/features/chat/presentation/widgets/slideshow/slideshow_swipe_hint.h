#pragma once

#include <QWidget>

namespace velmora {

// The arrows that hint at turning the pictures, over the gallery: the previous one at 20 from the left
// edge when a picture comes before, the next one at 20 from the right when one follows. They only hint
// and take no presses.
class SlideshowSwipeHint : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEdgeGap = 20;
    static constexpr int kBadge = 24 + 2 * 12;

    explicit SlideshowSwipeHint(QWidget* parent = nullptr);

    void setPosition(int index, int count);
    bool showsPrevious() const { return index_ > 0; }
    bool showsNext() const { return index_ < count_ - 1; }
    void setOpacity(qreal opacity);
    qreal opacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index_ = 0;
    int count_ = 1;
    qreal opacity_ = 0;
};

} // namespace velmora
