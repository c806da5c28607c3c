/*
 * Swaps in its own Qt message handler and puts the previous one back at the end. The handler is a
 * plain function without an object, so it finds the capture through a static pointer, which holds
 * one capture at a time: they must not overlap.
 */
#pragma once

// Collects the application's log lines while it lives, so a test can check what was written.

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

namespace velmora::test {

class LogCapture {
public:
    LogCapture() : previous_(qInstallMessageHandler(&LogCapture::collect)) { active() = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        active() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy made under the lock, since other threads may log meanwhile.
    QStringList lines() const
    {
        QMutexLocker lock(&mutex_);
        return lines_;
    }

    // True when some line contains the text.
    bool contains(const QString& text) const
    {
        QMutexLocker lock(&mutex_);
        return std::any_of(lines_.cbegin(), lines_.cend(), [&](const QString& line) { return line.contains(text); });
    }

private:
    static LogCapture*& active()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }

    // Lines are kept here and not passed on to the previous handler.
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (LogCapture* capture = active()) {
            QMutexLocker lock(&capture->mutex_);
            capture->lines_.append(message);
        }
    }

    QtMessageHandler previous_;
    mutable QMutex mutex_;
    QStringList lines_;
};

} // namespace velmora::test
