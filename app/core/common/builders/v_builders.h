#pragma once

#include "core/theme/text_theme.h"

#include <QString>

#include <functional>

class QWidget;

namespace velmora {

// The floating square button: `size` square, corners of 16 design units, a soft shadow, the child
// centred; a press runs `onTap`.
QWidget* buildFloatingButton(QWidget* child, std::function<void()> onTap, qreal size, QWidget* parent = nullptr);

// A compact row: the title in its style at the start, `trailing` at the end, no inner space.
QWidget* buildListTile(const QString& title, const TextStyle& titleStyle, QWidget* trailing, QWidget* parent = nullptr);

} // namespace velmora
