#pragma once

#include "core/common/widgets/keyboard_focus.h"

#include <QTabBar>

namespace velmora {

// A bar of tabs sharing its width evenly: each label in semi-bold body text, the
// selected one in the primary colour over a primary underline, the others in the on-surface colour.
// Left and Right move the selection while it has the focus; a click selects.
class VTabBar final : public QTabBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr qreal kUnderline = 3;

    explicit VTabBar(QWidget* parent = nullptr);

    // From the labels alone, not from the last layout of the tabs: a bar once laid out narrow with
    // its labels cut would otherwise ask for that narrow width from then on.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    KeyboardFocus keyboardFocus_{this};
    // The tab under the pointer; -1 for none.
    int hoveredTab_ = -1;
};

} // namespace velmora
