#pragma once

#include "core/common/layout/v_progress_layout_options.h"
#include "core/responsive/device_type.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

class ProgressLayoutFrame;
class VLayout;

// The one page frame of every multi-step flow: where the user is (step counter and progress bar), the
// step's title and subtitle, its content and the Back and Continue buttons. It shows the desktop
// variant in a window at least 800 wide and the mobile one below, moving the flow's content from one
// to the other when the window crosses the breakpoint. On the final step it shows the content only.
// It is a whole page: it stands in its own `VLayout` (the frame's step bar in place of the app bar,
// `canPop`, `onLeave` and `connectivity` as the flow first gives them), so a flow does not wrap it in another.
class VProgressLayout final : public QWidget {
    Q_OBJECT
public:
    explicit VProgressLayout(VProgressLayoutOptions options, QWidget* parent = nullptr);

    // The flow's new values (a new step, Continue allowed, submitting); the content stays.
    void setOptions(VProgressLayoutOptions options);
    const VProgressLayoutOptions& options() const { return options_; }

    // The variant shown; null until the layout is first shown.
    ProgressLayoutFrame* frame() const { return frame_; }
    DeviceType shownType() const { return shownType_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitWindow();

    VProgressLayoutOptions options_;
    // The page's body, which holds the variant shown, and the scaffold around it.
    QWidget* stage_;
    VLayout* scaffold_ = nullptr;
    QPointer<ProgressLayoutFrame> frame_;
    DeviceType shownType_ = DeviceType::mobile;
};

} // namespace velmora
