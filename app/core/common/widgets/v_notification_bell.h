#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QAbstractButton>
#include <QVariantAnimation>

#include <chrono>
#include <memory>

namespace velmora {

class AppSocketCubit;
class NotificationPermissionPrompt;

// The app bar's bell. A "user_notification" from the bus lights a dot in the error colour until the
// bell is pressed, and turns a ring around it until the ring's time after that notification is up
// (each notification starts its own wait; the first to end stops the ring). A press clears the dot
// and opens the notification centre. When first shown it starts the run's permission prompt.
class VNotificationBell : public VPressable {
    Q_OBJECT
public:
    struct Dependencies {
        AppSocketCubit& socket;
        // None: no prompt from this bell.
        std::shared_ptr<NotificationPermissionPrompt> prompt;
        std::chrono::milliseconds ringDuration{std::chrono::seconds(30)};
    };

    static constexpr int kSize = 40;

    explicit VNotificationBell(Dependencies dependencies, QWidget* parent = nullptr);

    bool dotShown() const { return dot_; }
    bool ringing() const { return ring_; }

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void notified();
    void retranslate();

    Dependencies dependencies_;
    bool dot_ = false;
    bool ring_ = false;
    bool prompted_ = false;
    QVariantAnimation spin_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
