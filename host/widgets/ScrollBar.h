// The scroll bar class: scroll bars and sliders, stepped by their buttons and pages, dragged by
// the thumb.
#pragma once

#include <cstdint>

namespace xphost::standard {

int scrollBar(int message, void *widget, std::intptr_t param1, std::intptr_t param2);

}  // namespace xphost::standard
