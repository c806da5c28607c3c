#pragma once

// The one function the host calls in the application library, and its exported name.

class QMainWindow;

namespace velmora {

// Fills and prepares the host's main window; returns 0 on success, else the process exit code.
using AppEntry = int (*)(QMainWindow* window, int argc, char** argv);

inline constexpr const char* kAppEntrySymbol = "velmora_app_main";

} // namespace velmora
