#pragma once

#include <QObject>

namespace velmora {

// Writes one log line when the watched window paints its first frame, then removes itself.
// Start-up is measured and checked against this line.
class FirstFrameLogger : public QObject {
    Q_OBJECT
public:
    static void watch(QObject* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace velmora
