#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace velmora {

// Writes one log line when the window of the watched widget paints its first frame (any widget of
// it: the pages cover the root view), then removes itself. Start-up is measured and checked
// against this line.
class FirstFrameLogger : public QObject {
    Q_OBJECT
public:
    static void watch(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstFrameLogger(QWidget* root) : QObject(root), root_(root) {}

    QPointer<QWidget> root_;
};

} // namespace velmora
