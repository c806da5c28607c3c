#pragma once

#include <QLabel>

namespace velmora {

// The line "Switch to a different account?" with the link "Switch account" (both English in every
// language), for a signed-in person whose account is not ready yet. The link asks to confirm in a
// dialog; confirming goes to the sign-out page.
class ChangeAccount : public QLabel {
    Q_OBJECT
public:
    explicit ChangeAccount(QWidget* parent = nullptr);

    // The confirmation's content: "Login In Again" closes it and goes to "/signout", "Stay Here"
    // closes it.
    static QWidget* buildLoginConfirmDialog(QWidget* context);

    // Opens the confirmation over the window.
    void confirmSwitch();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void compose();

    bool composing_ = false;
};

} // namespace velmora
