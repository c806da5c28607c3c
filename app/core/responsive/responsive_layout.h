#pragma once

#include "core/responsive/device_type.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace velmora {

// Shows the view made by `desktop` in a window at least 800 wide, else the one made by `mobile`.
// Only the view shown exists, made when the layout is first shown: crossing the breakpoint, when the
// window is resized, drops the view shown and makes the other.
class ResponsiveLayout final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;

    ResponsiveLayout(Builder mobile, Builder desktop, QWidget* parent = nullptr);

    DeviceType shownType() const { return shownType_; }
    // Null until the layout is first shown.
    QWidget* shown() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    Builder mobile_;
    Builder desktop_;
    QVBoxLayout* layout_;
    QPointer<QWidget> shown_;
    DeviceType shownType_ = DeviceType::mobile;
};

} // namespace velmora
