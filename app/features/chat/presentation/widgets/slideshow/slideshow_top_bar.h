#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QWidget>

class QGraphicsOpacityEffect;
class QHBoxLayout;

namespace velmora {

// The close button: a white icon in a dark rounded box with a light outline.
class SlideshowCloseButton : public VPressable {
    Q_OBJECT
public:
    explicit SlideshowCloseButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KeyboardFocus keyboardFocus_{this};
};

// The top bar, 60 high over a dark gradient: close, the picture's name over its size, and the slot at
// its end that the download button fills.
class SlideshowTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    explicit SlideshowTopBar(QWidget* parent = nullptr);

    void setTitle(const QString& name, const QString& size);
    QString name() const { return name_; }
    QString size() const { return size_; }
    // Replaces what stands in the slot; none empties it.
    void setEndWidget(QWidget* widget);
    QWidget* endWidget() const { return end_; }
    SlideshowCloseButton* closeButton() const { return close_; }
    // The title's fade, 0 to 1.
    void setTitleOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SlideshowCloseButton* close_;
    QWidget* title_;
    QGraphicsOpacityEffect* fade_;
    QHBoxLayout* row_;
    QWidget* end_ = nullptr;
    QString name_;
    QString size_;
};

} // namespace velmora
