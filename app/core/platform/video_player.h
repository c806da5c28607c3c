#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace velmora {

// Plays one video of the video host at a time in a view of its own. Only ids the caller checked are
// given (youtubeVideoId): nothing else of an address reaches the player. Its signals speak of the view
// it made last.
class VideoPlayer : public QObject {
    Q_OBJECT
public:
    ~VideoPlayer() override = default;

    // Makes the player's view inside `parent`, loading `videoId` from its start. The view goes with its
    // parent or at release(). Null, after unavailable(), when the player cannot start here.
    virtual QWidget* start(const QString& videoId, QWidget* parent) = 0;
    // Loads another video into the view, from its start.
    virtual void load(const QString& videoId) = 0;
    virtual void seekTo(int seconds) = 0;
    virtual void play() = 0;
    // Ends the player's full screen (the window's Escape while it lasts).
    virtual void leaveFullScreen() = 0;
    // Stops playing and lets the view go.
    virtual void release() = 0;

signals:
    void ended();
    void fullScreenEntered();
    void fullScreenLeft();
    // The view cannot play here (the engine did not start, or it stopped): its place shows something else.
    void unavailable();
};

} // namespace velmora
