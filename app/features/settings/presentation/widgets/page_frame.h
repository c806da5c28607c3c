#pragma once

#include "core/common/layout/v_layout.h"

#include <QPointer>

namespace velmora {

// Makes the page's scaffold anew around its body and actions (a page whose app bar comes and goes
// with the window's width). The body and the actions are taken back from the
// previous scaffold first, so they outlive it. The new scaffold fills `page`, whose layout is a box.
void rebuildFrame(QWidget* page, QPointer<VLayout>& frame, QWidget* body, VLayoutOptions options);

// `column` centred in the width it is given, at most `maxWidth` wide: a page keeps a reading width
// on a wide window whatever stands beside it.
QWidget* centredColumn(QWidget* column, qreal maxWidth);

} // namespace velmora
