#pragma once

#include "core/common/snackbars/toast.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace velmora::test {

// Keeps every toast it is asked to show, with the widget it was shown for.
class RecordingToastPresenter final : public ToastPresenter {
public:
    struct Shown {
        QPointer<QWidget> context;
        Toast toast;
    };

    void showToast(QWidget* context, const Toast& toast) override { shown.append(Shown{context, toast}); }

    QList<Shown> shown;
};

} // namespace velmora::test
