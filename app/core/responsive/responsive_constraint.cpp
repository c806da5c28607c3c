/*
 * Wraps a child in a layout without margins and caps the wrapper's width, not the child's own.
 */
#include "core/responsive/responsive_constraint.h"

#include <QVBoxLayout>

namespace velmora {

ResponsiveConstraint::ResponsiveConstraint(QWidget* child, qreal maxWidth, QWidget* parent)
    : QWidget(parent), child_(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    // Widget widths are whole pixels: 600.5 becomes 601.
    setMaximumWidth(qRound(maxWidth));
}

} // namespace velmora
