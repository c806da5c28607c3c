#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

namespace velmora {

class AppRouter;

// Whether the event asks to go back once nothing under it used it: Escape (not repeated while held),
// or a press of the mouse's back button.
bool isBackInput(const QEvent* event);

// The one way back of a router's window. Escape and the mouse's back button that nothing in the
// window used (no control, no page's scaffold: the keyboard focus outside any scaffold, or nowhere),
// and Alt+Left and the keyboard's Back key from anywhere (a control that claims them keeps them), go
// to the scaffold the keyboard focus is in, else to that of the page on top. A presenter or a popup
// over the window keeps them, unless the focus is in a scaffold inside it. It follows the root
// navigator into whichever window shows it.
class BackInputRelay final : public QObject {
    Q_OBJECT
public:
    explicit BackInputRelay(AppRouter& router);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void back();

    AppRouter& router_;
    // The root navigator, as a plain widget: its filter sees it while it is being destroyed too.
    QWidget* navigator_;
    QPointer<QWidget> window_;
};

} // namespace velmora
