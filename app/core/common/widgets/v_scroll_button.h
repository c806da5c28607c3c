#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace velmora {

// The paged list's floating button back to the start: a 38-pixel disc of the accent colour in a soft
// glow of itself, with an arrow toward the start (up, or down for a reversed list). The widget is
// the disc and room for its glow on every side.
class VScrollButton final : public VPressable {
    Q_OBJECT
public:
    static constexpr int kDiameter = 38;
    static constexpr int kGlow = 12;

    explicit VScrollButton(bool pointsDown, QWidget* parent = nullptr);

    bool pointsDown() const { return pointsDown_; }
    QSize sizeHint() const override;
    // The disc inside the widget.
    QRectF disc() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void retranslate();
    // The arrow, drawn once per colour and pixel ratio: the first drawing loads the icon font, which
    // must not happen in the middle of a scroll.
    const QPixmap& glyph(const QColor& color, qreal pixelRatio);
    // The disc in its glow, drawn once per accent colour and pixel ratio: a list scrolling under the
    // button draws it again at every frame, and antialiased discs this wide are slow to fill.
    const QPixmap& glowingDisc(const QColor& accent, qreal pixelRatio);

    bool pointsDown_;
    QPixmap glyph_;
    QColor glyphColor_;
    QPixmap disc_;
    QColor discColor_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
