#pragma once

#include <QString>

#include <chrono>
#include <optional>

class QWidget;

namespace velmora {

// The toast's kind, which picks its colour and icon.
enum class FlushBarType { none, error, success, warning, info };
enum class FlushbarPosition { top, bottom };
enum class FlushbarStyle { grounded, floating };

// One short message over the window. A toast without a type has the success look.
struct Toast {
    QString message;
    std::optional<FlushBarType> type;
    FlushbarPosition position = FlushbarPosition::top;
    FlushbarStyle style = FlushbarStyle::grounded;
    std::chrono::milliseconds duration{3000};
};

// Shows toasts over the window that holds `context`. The application's presenters provide the real
// one; until one is registered, LoggingToastPresenter writes the toasts to the log.
class ToastPresenter {
public:
    virtual ~ToastPresenter() = default;
    virtual void showToast(QWidget* context, const Toast& toast) = 0;
};

// The stand-in presenter: a log line per toast, so nothing is lost before the real one is wired.
class LoggingToastPresenter final : public ToastPresenter {
public:
    void showToast(QWidget* context, const Toast& toast) override;
};

} // namespace velmora
