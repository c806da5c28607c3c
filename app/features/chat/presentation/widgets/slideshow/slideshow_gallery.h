#pragma once

#include <QPointF>
#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace velmora {

class SlideshowPicture;

// The pictures side by side, one page each, of which one is on screen. Left and Right, or a drag past
// a fifth of the page, go to the next or previous one; the ends bounce back, never wrapping. The wheel
// zooms the picture on screen around the pointer, a double click fits it again, a drag moves it while
// it is zoomed. A click inside the toggle area (the gallery less 100 at the left and right, 50 at the
// top and bottom) asks to hide or show the overlays.
class SlideshowGallery : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToggleInsetX = 100;
    static constexpr int kToggleInsetY = 50;
    static constexpr int kTurnMs = 300;

    SlideshowGallery(std::vector<SlideshowPicture*> pages, int initialIndex, QWidget* parent = nullptr);

    int currentIndex() const { return current_; }
    int count() const { return int(pages_.size()); }
    SlideshowPicture* page(int index) const;
    SlideshowPicture* currentPage() const { return page(current_); }

    // Turns to the page, animated; at an end, the gallery bounces instead.
    void goTo(int index);
    QRect toggleArea() const;
    // Where the pages stand: the left edge of the current one, 0 at rest.
    qreal dragOffset() const;

signals:
    void currentChanged(int index);
    void toggleRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placePages();
    void animateTo(qreal offset, qreal bounceTo = 0);
    void bounce(int direction);
    void loadAround(int index);

    std::vector<SlideshowPicture*> pages_;
    int current_ = 0;
    // The strip's scroll, in pixels from the first page's left edge.
    qreal offset_ = 0;
    QVariantAnimation* turn_;
    bool pressed_ = false;
    bool dragged_ = false;
    bool panning_ = false;
    QPointF pressAt_;
    QPointF lastAt_;
    qreal pressOffset_ = 0;
};

} // namespace velmora
