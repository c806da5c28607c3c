#pragma once

#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace velmora {

// The bottom overlay: a pill with the picture icon and "Image" or "3 of 12", and with several pictures
// the page dots: one per picture up to 8, else 7 followed by three small ones. The current picture's
// dot is 24 wide, the others 8; from the eighth picture of nine or more no dot is the current one.
class SlideshowCounter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxDots = 8;
    static constexpr int kDotsWhenMore = 7;
    static constexpr int kExtraDots = 3;

    explicit SlideshowCounter(int count, QWidget* parent = nullptr);

    void setCurrent(int index);
    int current() const { return current_; }

    QString label() const;
    int dotCount() const;
    int extraDotCount() const { return count_ > kMaxDots ? kExtraDots : 0; }
    // The width dot i is going to (the end of its animation).
    qreal dotWidth(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF labelPill() const;
    QRectF dotsPill() const;

    int count_;
    int current_ = 0;
    int previous_ = 0;
    QVariantAnimation* change_;
};

} // namespace velmora
