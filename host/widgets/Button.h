// The button class: push buttons, check boxes and radio buttons, their press and release,
// the notifications they send and their art and label.
#pragma once

#include <cstdint>

namespace xphost::standard {

int button(int message, void *widget, std::intptr_t param1, std::intptr_t param2);

}  // namespace xphost::standard
