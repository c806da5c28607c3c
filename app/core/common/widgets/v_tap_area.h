#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"
#include "core/theme/theme_color.h"
#include "core/theme/tokens.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace velmora {

struct VTapAreaStyle {
    qreal radius = 12;
    // The resting fill; none for a transparent area.
    std::optional<ThemeColor> background;
    // A hairline edge; none for no edge.
    std::optional<ThemeColor> border;
    // The state layer's colour over the fill, under the pointer, pressed and with the keyboard focus,
    // and how strongly each state shows.
    ThemeColor stateColor = ThemeColor(&ColorScheme::primary);
    tokens::StateOpacities states = tokens::controlStates;
};

// A tappable rounded area that holds views of its own (in a layout the caller sets): a press runs
// the action, the pointer turns to a hand, Enter or Space act as a press, and the keyboard focus
// shows as a ring. The views inside never take the press.
class VTapArea : public VPressable {
    Q_OBJECT
public:
    explicit VTapArea(std::function<void()> onTap, VTapAreaStyle style = {}, QWidget* parent = nullptr);

    void setStyle(VTapAreaStyle style);
    // The area's fixed fill under the overlays, replacing the resting one (a selected item).
    void setHighlight(std::optional<ThemeColor> highlight);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    VTapAreaStyle style_;
    std::optional<ThemeColor> highlight_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
