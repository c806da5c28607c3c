#pragma once

class QWidget;

// Closes the window, as its close button does, when the session asks the program to stop (SIGTERM,
// or SIGINT from a terminal): the application then ends the same clean way, with exit code 0.
void closeOnTermination(QWidget& window);
