// The behaviour helpers of XPWidgetUtils that the host's own classes call beside the SDK's
// XPU* functions.
#pragma once

#include <cstdint>

namespace xphost {

// Keeps direct children at their offset from the widget's bottom-left corner when it moves.
int fixedLayout(int message, void *widget, std::intptr_t param1, std::intptr_t param2);

// Forgets the raising click being eaten and the widget focus is being parked on.
void resetWidgetUtils();

}  // namespace xphost
