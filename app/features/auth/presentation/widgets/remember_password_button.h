#pragma once

#include <QWidget>

namespace velmora {

// The centred line "Remember your password?" with the text button "Back to Sign In": it goes back
// when there is a page to go back to, else opens the landing page on top.
class RememberPasswordButton : public QWidget {
    Q_OBJECT
public:
    explicit RememberPasswordButton(QWidget* parent = nullptr);

    // The landing page's path, opened when nothing is there to go back to.
    static constexpr auto kFallbackPath = "/";

private:
    void goBack();
};

} // namespace velmora
