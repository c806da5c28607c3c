#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace velmora {

// Writes one log line when the watched widget, or a widget inside it, is first painted, then
// removes itself. Start-up is measured and checked against these lines.
class FirstPaintLogger : public QObject {
    Q_OBJECT
public:
    // `line` is asked for at that paint, so it can say what the frame shows.
    static void watch(QWidget* watched, std::function<QString()> line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPaintLogger(QWidget* watched, std::function<QString()> line)
        : QObject(watched), watched_(watched), line_(std::move(line))
    {
    }

    QPointer<QWidget> watched_;
    std::function<QString()> line_;
};

} // namespace velmora
