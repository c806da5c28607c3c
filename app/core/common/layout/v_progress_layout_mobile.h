#pragma once

#include "core/common/layout/progress_layout_frame.h"

namespace velmora {

// The wizard frame of a narrow window: a thin square bar without a counter, a compact title, and the
// body the full width with Back and Continue sharing it two to three.
class VProgressLayoutMobile final : public ProgressLayoutFrame {
    Q_OBJECT
public:
    static ProgressLayoutLook mobileLook()
    {
        return {.desktop = false,
                .barHeight = 6,
                .barRadius = 0,
                .bodyPadding = QMargins(16, 0, 16, 0),
                .maxBodyWidth = 0,
                .titleStyle = textTheme().titleMedium.withWeight(600),
                .titleGap = 4,
                .subtitleStyle = textTheme().bodyMedium,
                .subtitleGap = 16,
                .buttonsGap = 16,
                .bottomGap = 20};
    }

    explicit VProgressLayoutMobile(QWidget* parent = nullptr) : ProgressLayoutFrame(mobileLook(), parent) {}
};

} // namespace velmora
