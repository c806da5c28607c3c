#include "core/common/widgets/v_pressable.h"

#include "core/common/widgets/accessibility.h"

#include <QKeyEvent>

namespace velmora {

namespace {

bool isEnter(const QKeyEvent& event)
{
    const bool key = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return key && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

VPressable::VPressable(QWidget* parent) : QAbstractButton(parent)
{
    installAccessibilityFactory();
}

void VPressable::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(*event)) {
        // Qt's buttons take only Space outside dialogs; Enter acts on the focused control at once,
        // as Space does on its release.
        if (!event->isAutoRepeat() && isEnabled()) {
            click();
        }
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void VPressable::keyReleaseEvent(QKeyEvent* event)
{
    if (isEnter(*event)) {
        event->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

} // namespace velmora
