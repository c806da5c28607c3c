#pragma once

#include "core/common/layout/progress_layout_frame.h"

namespace velmora {

// The wizard frame of a wide window: the step counter beside a rounded bar, a large title, and the
// body at most 800 wide, centred, with Back and Continue at its end.
class VProgressLayoutDesktop final : public ProgressLayoutFrame {
    Q_OBJECT
public:
    static ProgressLayoutLook desktopLook()
    {
        TextStyle title = textTheme().headlineSmall.withWeight(700);
        return {.desktop = true,
                .barHeight = 8,
                .barRadius = 4,
                .bodyPadding = QMargins(32, 24, 32, 24),
                .maxBodyWidth = 800,
                .titleStyle = title,
                .titleGap = 8,
                .subtitleStyle = textTheme().bodyLarge,
                .subtitleGap = 48,
                .buttonsGap = 48,
                .bottomGap = 48};
    }

    explicit VProgressLayoutDesktop(QWidget* parent = nullptr) : ProgressLayoutFrame(desktopLook(), parent) {}
};

} // namespace velmora
