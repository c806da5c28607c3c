#pragma once

#include "core/platform/video_player.h"

#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace velmora::test {

// Stands in for the web engine's player: notes what it is asked, shows a plain dark frame, and tells
// the events a test makes it tell. With `available` false it cannot start, as where the engine does not.
class ScriptedVideoPlayer final : public VideoPlayer {
public:
    QWidget* start(const QString& videoId, QWidget* parent) override
    {
        started.append(videoId);
        if (!available) {
            emit unavailable();
            return nullptr;
        }
        auto* frame = new Frame(parent);
        frame->setObjectName(QStringLiteral("scriptedPlayerView"));
        view = frame;
        return frame;
    }
    void load(const QString& videoId) override { loaded.append(videoId); }
    void seekTo(int seconds) override { seeks.append(seconds); }
    void play() override { ++plays; }
    void leaveFullScreen() override { emit fullScreenLeft(); }
    void release() override
    {
        ++releases;
        delete view.data();
    }

    // What the player would tell.
    void finish() { emit ended(); }
    void enterFullScreen() { emit fullScreenEntered(); }

    bool available = true;
    QStringList started;
    QStringList loaded;
    QList<int> seeks;
    int plays = 0;
    int releases = 0;
    QPointer<QWidget> view;

private:
    class Frame final : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.fillRect(rect(), QColor(0x12, 0x12, 0x14));
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 210));
            const QPointF centre = QRectF(rect()).center();
            const qreal side = std::min(width(), height()) * 0.08;
            const QPointF triangle[] = {centre + QPointF(-side * 0.6, -side), centre + QPointF(-side * 0.6, side),
                                        centre + QPointF(side, 0)};
            painter.drawPolygon(triangle, 3);
        }
    };
};

} // namespace velmora::test
