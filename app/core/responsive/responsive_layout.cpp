/*
 * Swaps between two lazily built views as showing or resizing calls rebuild, which acts only when
 * the device type changes.
 */
#include "core/responsive/responsive_layout.h"

#include "core/responsive/window_size_watcher.h"

#include <QVBoxLayout>

namespace velmora {

ResponsiveLayout::ResponsiveLayout(Builder mobile, Builder desktop, QWidget* parent)
    : QWidget(parent), mobile_(std::move(mobile)), desktop_(std::move(desktop)), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    new WindowSizeWatcher(this, [this] {
        // While hidden, resizes are skipped; showEvent catches up.
        if (isVisible()) {
            rebuild();
        }
    });
}

void ResponsiveLayout::showEvent(QShowEvent* event)
{
    // Built when first shown: only then is the window it sits in known.
    rebuild();
    QWidget::showEvent(event);
}

void ResponsiveLayout::rebuild()
{
    const DeviceType type = deviceTypeFor(windowWidth(this));
    // shownType_ starts as mobile, so without the shown_ test a narrow window would never get its
    // first view.
    if (shown_ && type == shownType_) {
        return;
    }
    if (shown_) {
        shown_->hide();
        // Deferred deletion lets code of the old view that is still running finish.
        shown_->deleteLater();
    }
    shownType_ = type;
    shown_ = type == DeviceType::desktop ? desktop_() : mobile_();
    layout_->addWidget(shown_);
}

} // namespace velmora
