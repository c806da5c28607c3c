#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

class LCourseCard;

// The learning hub while its first page loads: the title section and four cards of the placeholder
// course as grey shapes, 10 apart, under a light band that sweeps across them.
class LearningHubSkeleton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCards = 4;
    static constexpr int kCardGap = 10;
    static constexpr int kCycleMs = 1500;

    explicit LearningHubSkeleton(const LCourseCard& card, QWidget* parent = nullptr);

    QVariantAnimation& cycle() { return cycle_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const LCourseCard* card_;
    QVariantAnimation cycle_;
};

} // namespace velmora
