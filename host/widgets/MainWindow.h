// The main window class: its title bar drags it, its close boxes answer, it keeps its
// children in place when it moves and draws its window, title and boxes.
#pragma once

#include <cstdint>

namespace xphost::standard {

int mainWindow(int message, void *widget, std::intptr_t param1, std::intptr_t param2);
void resetMainWindow();   // forgets a close box press

}  // namespace xphost::standard
