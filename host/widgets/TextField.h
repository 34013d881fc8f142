// The text field class: editing keys, selection by mouse and keys, scrolling and drawing; its
// whole state lives in its descriptor and properties.
#pragma once

#include <cstdint>

namespace xphost::standard {

int textField(int message, void *widget, std::intptr_t param1, std::intptr_t param2);
void resetTextField();   // forgets a field whose descriptor is being written

}  // namespace xphost::standard
