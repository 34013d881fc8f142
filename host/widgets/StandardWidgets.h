// The standard widget classes (main window, sub window, button, text field, scroll bar,
// caption, general graphics, progress), found by their class number.
#pragma once

#include <cstdint>

namespace xphost {

using ClassFunction = int (*)(int message, void *widget, std::intptr_t param1, std::intptr_t param2);

ClassFunction standardClassFunction(int widgetClass);   // null outside 1..8

// Forgets the press, drag and raise state the classes keep between mouse messages.
void resetStandardWidgets();

}  // namespace xphost
