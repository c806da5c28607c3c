/*
 * Makes a widget with a layout behave as a single button. Sizes come from the layout that a
 * subclass installs, paintEvent draws just the tint and the focus ring beneath the child views,
 * and a click runs the callback given at construction, which may be empty.
 */
#include "features/settings/presentation/widgets/pressable_row.h"

#include "core/common/widgets/state_layer.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>

namespace velmora {

PressableRow::PressableRow(qreal radius, std::function<void()> onPressed, QWidget* parent)
    : VPressable(parent), radius_(radius)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed) {
            onPressed();
        }
    });
}

void PressableRow::passPointerThrough()
{
    // The search covers nested children but just those that exist now, so views added later need
    // another call. Without the attribute a child would receive the press in place of the row.
    for (QWidget* part : findChildren<QWidget*>()) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Inside a button a text would take the button's text colour instead of its own.
        part->setForegroundRole(QPalette::WindowText);
    }
}

bool PressableRow::hasHeightForWidth() const
{
    return true;
}

int PressableRow::heightForWidth(int width) const
{
    // The total variants include the layout's margins. Without a layout, -1 tells Qt that the
    // height does not depend on the width.
    return layout() ? layout()->totalHeightForWidth(width) : -1;
}

QSize PressableRow::sizeHint() const
{
    return layout() ? layout()->totalSizeHint() : QAbstractButton::sizeHint();
}

QSize PressableRow::minimumSizeHint() const
{
    return layout() ? layout()->totalMinimumSize() : QAbstractButton::minimumSizeHint();
}

void PressableRow::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect());
    paintStateLayer(painter, shape, radius_, theme.colors.onSurface, InteractionState::of(*this, keyboardFocus_),
                    tokens::rowStates);
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, shape, radius_, theme.components.focusRing);
    }
}


} // namespace velmora
