#pragma once

#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>

class QPainter;
#include <vector>

namespace velmora {

class ImageLoader;
class SourcePicture;
class VIconButton;
class VLabel;

// The pictures of an answer's sources over the whole window, on black: a bar with the close button
// and "N of M", arrows at the sides and dots at the bottom. A click shows or hides those controls.
// The wheel, + and - zoom the picture from half to four times its fitted size; a drag pans a
// zoomed picture and pages an unzoomed one, as Left and Right do. Closing (its button, Escape)
// hands back the picture it was closed on.
class FullScreenImageViewer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageMs = 300;
    static constexpr qreal kMinZoom = 0.5;
    static constexpr qreal kMaxZoom = 4;

    FullScreenImageViewer(QStringList imageUrls, int initialIndex, std::shared_ptr<ImageLoader> images,
                          QWidget* parent = nullptr);

    int currentIndex() const { return currentIndex_; }
    bool controlsShown() const { return showControls_; }
    QString title() const;
    SourcePicture* picture(int index) const { return pictures_.at(std::size_t(index)); }
    VIconButton* closeButton() const { return close_; }
    VIconButton* previousArrow() const { return previous_; }
    VIconButton* nextArrow() const { return next_; }
    bool previousShown() const;
    bool nextShown() const;
    bool dotsShown() const;
    QWidget* bar() const { return bar_; }
    const QVariantAnimation& paging() const { return paging_; }

    void toggleControls();
    void goToNextImage();
    void goToPreviousImage();
    void zoomBy(qreal factor);
    // Closes the viewer with the picture shown.
    void closeViewer();

signals:
    void closedOn(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Dots;

    void paintDots(QPainter& painter, const QRectF& area) const;
    void goTo(int index);
    void setPosition(qreal position);
    void showControls();
    void layoutPages();
    QRect body() const;

    QStringList imageUrls_;
    std::vector<SourcePicture*> pictures_;
    Dots* dots_;
    QWidget* bar_;
    VIconButton* close_;
    VLabel* title_;
    VIconButton* previous_;
    VIconButton* next_;
    QVariantAnimation paging_;
    qreal position_;
    int currentIndex_;
    bool showControls_ = true;
    QPointF pressAt_;
    QPointF panAtPress_;
    bool pressed_ = false;
    bool dragged_ = false;
};

} // namespace velmora
