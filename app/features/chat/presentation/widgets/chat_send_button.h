#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QVariantAnimation>

namespace velmora {

class VLoader;

// The composer's round send button, 44 across: filled with the primary colour and lifted when it can
// send, greyed without a shadow when it cannot (the change eases over 200 ms); a spinner takes the
// arrow's place while files are being prepared or uploaded (a cross-fade of 300 ms). The pointer is a
// hand over it when it can send, a forbidden sign when it cannot.
class ChatSendButton final : public VPressable {
    Q_OBJECT
public:
    static constexpr int kSize = 44;

    explicit ChatSendButton(QWidget* parent = nullptr);

    void setReady(bool ready);
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool busy_ = false;
    VLoader* spinner_;
    QVariantAnimation readiness_;
    QVariantAnimation busyness_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
