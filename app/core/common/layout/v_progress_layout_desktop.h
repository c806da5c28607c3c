#pragma once

#include "core/common/layout/progress_layout_frame.h"
#include "core/theme/tokens.h"

namespace velmora {

// The wizard frame of a wide window: the step counter beside a rounded bar, a large title, and the
// body at most the wide content width, with Back and Continue at its end; the counter and the bar span the body's
// column, and the whole stands centred in a large window.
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
                .maxBodyWidth = int(tokens::contentWide),
                .maxPageHeight = 840,
                .titleStyle = title,
                .titleGap = 8,
                .subtitleStyle = textTheme().bodyLarge,
                .subtitleGap = qRound(tokens::spaceXxxl),
                .buttonsGap = qRound(tokens::spaceXxxl),
                .bottomGap = qRound(tokens::spaceXxxl)};
    }

    explicit VProgressLayoutDesktop(QWidget* parent = nullptr) : ProgressLayoutFrame(desktopLook(), parent) {}
};

} // namespace velmora
