#pragma once

#include <QWidget>

#include <functional>

namespace velmora {

// The content of the sheet the forgot-password page opens when the address has no account: what
// went wrong, the address, what to try, "Try again" (closes the sheet) and "Create New Account".
class AccountNotFoundSheet : public QWidget {
    Q_OBJECT
public:
    // `onCreateAccount` runs after the sheet closed.
    // `parent` gives the texts; the presenter takes the sheet.
    AccountNotFoundSheet(const QString& email, std::function<void()> onCreateAccount, QWidget* parent);

    // The width of the centred dialog on a wide window, and the content's own height.
    QSize sizeHint() const override;

private:
    QWidget* content_;
};

} // namespace velmora
