#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace velmora {

// Calls back whenever the window `owner` sits in changes size, and when `owner` moves into another
// window (views are often built before they are placed). It lives as long as `owner`.
class WindowSizeWatcher final : public QObject {
public:
    WindowSizeWatcher(QWidget* owner, std::function<void()> onResize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget* owner_;
    QPointer<QWidget> window_;
    std::function<void()> onResize_;
};

} // namespace velmora
