#pragma once

#include <QAbstractButton>

namespace velmora {

// The base of every hand-painted control a press activates (buttons, tiles, cards, links, rows):
// Space, Enter and Return press it, also in a form, where Enter submits only from a text field,
// and a screen reader meets it as a button (a check box or radio button when it toggles) with the
// role and states of its `AccessibleTraits`.
class VPressable : public QAbstractButton {
    Q_OBJECT
public:
    explicit VPressable(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace velmora
