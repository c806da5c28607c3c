#pragma once

#include "core/common/widgets/keyboard_focus.h"

#include <QAbstractButton>
#include <QVariantAnimation>

#include <functional>

namespace velmora {

// A tappable tile of one choice, holding views laid out by its owner: outlined at rest; selected, it
// is filled with the primary colour (or tinted with it), edged in primary at width 2 and softly
// shadowed, the change eased out over 180 ms. Enter and Space choose it like a press.
class ChatChoiceTile final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kChangeMs = 180;
    static constexpr qreal kRadius = 12;

    enum class Selected { filled, tinted };

    ChatChoiceTile(Selected look, std::function<void()> onTap, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Width to height, kept as the tile is given more width; none: the height its views ask for.
    void setAspectRatio(qreal ratio);

    bool hasHeightForWidth() const override { return aspect_ > 0; }
    int heightForWidth(int width) const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Selected look_;
    bool selected_ = false;
    qreal aspect_ = 0;
    QVariantAnimation change_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
