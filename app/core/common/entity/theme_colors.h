#pragma once

#include <QColor>

#include <optional>

namespace velmora {

// The theme's status tints.
struct StatusColors {
    QColor success;
    QColor warning;
    QColor accent;
};

// The theme colours that records choose from (agent, plan and support-channel colours). The theme
// hands them over as plain values, so records never reach for a widget. Without status tints the
// fixed defaults apply.
struct ThemeColors {
    QColor primary;
    QColor onPrimary;
    std::optional<StatusColors> status;

    QColor success() const { return status ? status->success : QColor::fromRgba(0xFF43A047); }
    QColor warning() const { return status ? status->warning : QColor::fromRgba(0xFFFF9800); }
    QColor accent() const { return status ? status->accent : primary; }
};

} // namespace velmora
