#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

class VLabel;

// The seconds left before a research request leaves, inside a turning ring in the error colour.
// It fills its own square with the page's surface, so a turn repaints the ring alone.
class CountdownRing final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 32;
    static constexpr int kCycleMs = 1000;

    explicit CountdownRing(QWidget* parent = nullptr);

    void setSeconds(int seconds);
    int seconds() const { return seconds_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int seconds_ = 0;
    QVariantAnimation turn_;
};

// What the conversation screen shows on the research board while a request waits to leave: "Your
// request will begin in:", the seconds left in their ring and a note that the results will come.
class ChatCountdownFace final : public QWidget {
    Q_OBJECT
public:
    explicit ChatCountdownFace(int seconds, QWidget* parent = nullptr);

    void setSeconds(int seconds);
    CountdownRing* ring() const { return ring_; }
    QString title() const;

private:
    VLabel* title_;
    CountdownRing* ring_;
    VLabel* note_;
};

} // namespace velmora
