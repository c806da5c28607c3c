#pragma once

#include "core/common/widgets/view_image.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

namespace velmora {

class VLoader;

struct VOverlappingAvatarOptions {
    qreal size = 28;
    // How far each circle stands right of the previous one.
    qreal step = 18;
    int maxCount = 3;
};

// A row of overlapping round pictures from their addresses: at most `maxCount` circles, each ringed
// in the surface colour over a soft shadow, showing a small turning spinner while its picture loads and a
// faint picture icon when it cannot be had; more addresses add a circle reading "+" and how many
// more. Empty without addresses. Its accessible name is the number of addresses.
class VOverlappingAvatar : public QWidget {
    Q_OBJECT
public:
    VOverlappingAvatar(const QStringList& addresses, std::shared_ptr<ImageLoader> images,
                       VOverlappingAvatarOptions options = {}, QWidget* parent = nullptr);

    int circles() const { return int(pictures_.size()); }
    // The number the last circle shows; 0 without one.
    int extra() const { return extra_; }
    ViewImage::Status status(int circle) const { return pictures_.at(circle)->status(); }
    // The spinner of a circle, shown while its picture loads.
    VLoader* spinner(int circle) const { return spinners_.at(std::size_t(circle)); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF circleAt(int index) const;
    void showSpinners();

    VOverlappingAvatarOptions options_;
    std::vector<std::unique_ptr<ViewImage>> pictures_;
    std::vector<VLoader*> spinners_;
    int extra_ = 0;
};

} // namespace velmora
