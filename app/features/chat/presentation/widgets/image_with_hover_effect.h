#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velmora {

// A picture that answers the pointer: under it the picture darkens toward its bottom edge and a
// round zoom badge appears in its centre, fading in over 200 ms, and out again when the pointer
// leaves. Presses go on to the view around it.
class ImageWithHoverEffect final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 200;

    explicit ImageWithHoverEffect(QWidget* child, qreal radius, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    bool isHovered() const { return hovered_; }
    // How far the badge has faded in, 0 to 1.
    qreal overlayOpacity() const { return opacity_; }
    QVariantAnimation& fade() { return fade_; }

    void onEnter();
    void onExit();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Overlay;

    QWidget* child_;
    Overlay* overlay_;
    QVariantAnimation fade_;
    bool hovered_ = false;
    qreal opacity_ = 0;
    qreal radius_;
};

} // namespace velmora
