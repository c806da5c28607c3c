#pragma once

// The account pages of AccountRoutesTestbed in a themed window, the toasts of the features shown over it.

#include "core/common/snackbars/flushbar_view.h"
#include "core/common/snackbars/v_flush_bar.h"

#include "account_routes_testbed.h"
#include "themed_window.h"

#include <QAbstractButton>
#include <QTest>

#include <vector>

namespace velmora::test {

class AccountPageBed : public AccountRoutesTestbed {
public:
    explicit AccountPageBed(QSize size = QSize(900, 760), const QString& language = QStringLiteral("en"),
                            Brightness brightness = Brightness::light);

    // Shows the window with the root navigator; false when it could not be shown.
    [[nodiscard]] bool show();
    // Shows the window with `page` filling it, outside any router.
    [[nodiscard]] bool showPage(QWidget* page);

    // The toasts shown now, oldest first, and the messages of those.
    std::vector<FlushbarView*> toasts();
    QStringList toastMessages();
    // The content of the dialog or sheet open on top, by object name; null when none is.
    QWidget* presented(const QString& objectName);

    // Clicks a button as a person does (it must be enabled to do anything).
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    ThemedWindow window;
};

} // namespace velmora::test
