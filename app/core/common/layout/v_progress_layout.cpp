/*
 * Wraps a multi-step flow in a page scaffold and keeps one wizard frame, wide or narrow, on an
 * inner stage. The newest options are held here, so a frame built later starts from the flow's
 * current state. Show events, resizes and the window watcher all lead to `fitWindow`, which builds
 * the first frame or swaps it when the device type changes. Until a frame exists, the flow's
 * content and footer wait here as hidden children.
 */
#include "core/common/layout/v_progress_layout.h"

#include "core/common/layout/v_layout.h"
#include "core/common/layout/v_progress_layout_desktop.h"
#include "core/common/layout/v_progress_layout_mobile.h"
#include "core/responsive/window_size_watcher.h"

#include <QVBoxLayout>

namespace velmora {

VProgressLayout::VProgressLayout(VProgressLayoutOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), stage_(new QWidget)
{
    auto* stageColumn = new QVBoxLayout(stage_);
    stageColumn->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Every back input goes to the previous step first, as the frame's arrow does, unless the flow
    // lets them leave.
    scaffold_ = new VLayout(stage_,
                                  {.hideAppBar = true,
                                   .backWithin = [this] { return options_.backInputsStepBack && frame_ && frame_->goToPreviousStep(); },
                                   .canPop = options_.canPop,
                                   .onLeave = options_.onLeave,
                                   .bodyPaddingOff = true,
                                   .alignment = {},
                                   .connectivity = options_.connectivity},
                                  this);
    column->addWidget(scaffold_);
    // Until the first variant is made, the layout keeps the flow's widgets.
    for (QWidget* widget : {options_.content, options_.footer}) {
        if (widget) {
            widget->setParent(this);
            widget->hide();
        }
    }
    new WindowSizeWatcher(this, [this] { fitWindow(); });
}

void VProgressLayout::setOptions(VProgressLayoutOptions options)
{
    // Stored first, because the scaffold's `backWithin` reads `options_` at each back input, while
    // the leave guard was copied at construction and has to be passed on again.
    options_ = std::move(options);
    // Each step says whether leaving asks first.
    scaffold_->setLeaveGuard(options_.canPop, options_.onLeave);
    if (frame_) {
        frame_->apply(options_);
    } else {
        for (QWidget* widget : {options_.content, options_.footer}) {
            // A widget already waiting here from earlier options is left alone.
            if (widget && widget->parent() != this) {
                widget->setParent(this);
                widget->hide();
            }
        }
    }
}

void VProgressLayout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitWindow();
}

void VProgressLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitWindow();
}

void VProgressLayout::fitWindow()
{
    // No frame is built while hidden; `showEvent` calls again.
    if (!isVisible()) {
        return;
    }
    const DeviceType type = isDesktopDevice(this) ? DeviceType::desktop : DeviceType::mobile;
    // Going from 1000 to 900 wide keeps the desktop frame; going on to 700 replaces it.
    if (frame_ && type == shownType_) {
        return;
    }
    if (frame_) {
        // Must precede the delete: a widget deletes its children, so content still inside the
        // frame would go with it.
        frame_->release(this);
        delete frame_.data();
    }
    shownType_ = type;
    if (type == DeviceType::desktop) {
        frame_ = new VProgressLayoutDesktop(this);
    } else {
        frame_ = new VProgressLayoutMobile(this);
    }
    // The layout reparents the frame from this widget to the stage.
    stage_->layout()->addWidget(frame_);
    frame_->apply(options_);
    frame_->show();
}

} // namespace velmora
