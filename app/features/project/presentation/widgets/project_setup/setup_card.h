#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_surface.h"

#include <QAbstractButton>

namespace velmora {

// A card of a setup step that is one button: its surface (fill, edge and edge width) behind the views
// the caller lays out in it, the state layer under the pointer or a press, the focus ring from the
// keyboard, and Enter, Return or Space to choose it. The views inside never take the press.
class SetupCard : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 12;
    static constexpr int kPadding = 16;

    explicit SetupCard(QWidget* parent = nullptr);

    void setSurface(SurfaceStyle style);
    const SurfaceStyle& surface() const { return surface_; }
    // A card that cannot be chosen now stays readable and reachable by the keyboard, drawn in its
    // own colours rather than greyed out, but shows no state and ignores presses and keys.
    void setInteractive(bool interactive);
    bool isInteractive() const { return interactive_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void childEvent(QChildEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    SurfaceStyle surface_;
    bool interactive_ = true;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
