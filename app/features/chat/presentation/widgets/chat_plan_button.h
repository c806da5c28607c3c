#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QColor>
#include <functional>
#include <optional>

namespace velmora {

// The usage page's button toward a plan: the full width it is given, 40 high, a pill in the plan's
// colour (darkened just enough for its white label to read) with the semi-bold label.
class ChatPlanButton final : public VPressable {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    ChatPlanButton(std::optional<QString> slug, std::function<void()> onPressed, QWidget* parent = nullptr);

    void setPlan(std::optional<QString> slug);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> slug_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
