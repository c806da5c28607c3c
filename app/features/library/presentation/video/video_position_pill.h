#pragma once

#include <QWidget>

namespace velmora {

class VLabel;

// The current video's place in the playlist ("3 of 5"), behind a list icon in a pill: on the surface
// (the app bar, the details) or filled with the primary colour (the playlist's header).
class VideoPositionPill final : public QWidget {
    Q_OBJECT
public:
    enum class Look { surface, primary };

    VideoPositionPill(Look look, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    VLabel* label_;
};

} // namespace velmora
