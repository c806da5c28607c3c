#pragma once

#include "core/common/snackbars/toast.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <vector>

class QWidget;
class QVariantAnimation;

namespace velmora {

class FlushbarView;

// The toasts over one window: each slides in from its edge, stays its duration and slides out;
// toasts at the same edge stack, the oldest nearest the edge, and close up when one leaves. A
// vertical swipe sends a toast away at once; a press does nothing.
class ToastStack : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSlide{1000};

    // The stack of the window `context` sits in, made on first use.
    static ToastStack* of(QWidget* context);

    FlushbarView* show(const Toast& toast);
    // The toasts shown now, oldest first.
    std::vector<FlushbarView*> shown() const;

    // How long a toast takes to slide in or out.
    void setSlideDuration(std::chrono::milliseconds duration) { slide_ = duration; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<FlushbarView> view;
        Toast toast;
        QVariantAnimation* motion;
        bool leaving = false;
    };

    explicit ToastStack(QWidget* window);
    void leave(FlushbarView* view);
    void place();

    QWidget* window_;
    std::vector<Entry> entries_;
    std::chrono::milliseconds slide_ = kSlide;
};

struct FlushbarOptions {
    std::optional<FlushBarType> type;
    std::chrono::milliseconds duration{3000};
    FlushbarPosition flushbarPosition = FlushbarPosition::top;
    FlushbarStyle flushbarStyle = FlushbarStyle::grounded;
};

// A toast of `message` over the window of `context`, coloured by its kind; callers need not keep it.
FlushbarView* vFlushbar(QWidget* context, const QString& message, FlushbarOptions options = {});

// The application's toast presenter: toasts go to the window's ToastStack.
class OverlayToastPresenter final : public ToastPresenter {
public:
    void showToast(QWidget* context, const Toast& toast) override;
};

} // namespace velmora
