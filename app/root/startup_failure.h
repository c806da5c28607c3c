#pragma once

#include <QString>

class QWidget;

namespace velmora {

// Tells that start-up stopped, and why, then ends the application with exit code 1: one log line,
// and where a person can see the screen, a message over the window first. Safe to call before the
// event loop runs; the application ends once it does.
void reportStartupFailure(QWidget& window, const QString& message);

} // namespace velmora
