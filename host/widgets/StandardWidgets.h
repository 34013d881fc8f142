// The standard widget classes (main window, sub window, button, text field, scroll bar,
// caption, general graphics, progress) and the behaviour helpers they share with XPWidgetUtils.
#pragma once

#include <cstdint>

namespace xphost {

using ClassFunction = int (*)(int message, void *widget, std::intptr_t param1, std::intptr_t param2);

ClassFunction standardClassFunction(int widgetClass);   // null outside 1..8

// Keeps direct children at their offset from the widget's bottom-left corner when it moves.
int fixedLayout(int message, void *widget, std::intptr_t param1, std::intptr_t param2);

// Forgets the press, drag and raise state the classes keep between mouse messages.
void resetStandardWidgets();
void resetWidgetUtils();

}  // namespace xphost
