#pragma once

#include "core/common/entity/chat_channel.h"
#include "core/common/widgets/shimmer_skeleton.h"

namespace velmora {

// The channel list while its first answer is on its way: ten cards of the placeholder channel, its
// picture, title, preview and age as grey shapes under the shimmer.
class ChatChannelSkeleton final : public ShimmerSkeleton {
    Q_OBJECT
public:
    static constexpr int kCards = 10;

    explicit ChatChannelSkeleton(ChatChannel placeholder, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    Bones bones(QPainter& painter, const AppTheme& theme) override;

private:
    ChatChannel placeholder_;
};

} // namespace velmora
